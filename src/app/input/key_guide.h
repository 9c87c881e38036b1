// The keys and pad buttons as the player is told of them: one table, from which `--help`
// writes its lists, and against which a test checks every other place that names them (the
// README, the manual page, the Windows README.txt and the web page's key list).
#pragma once

#include <string>

#include "common/key_table.h"

// The keys whose press does something beyond holding a key of the game.
constexpr int nextCameraKey = 'C';  // the next camera, as a pad's right shoulder button
constexpr int muteKey = 'M';
constexpr int quitKey = VK_F12;
constexpr int pageEndKey = VK_ESCAPE;  // in the web page: asks, then ends the drive

struct KeyGuideRow {
    const char* keys;    // as written on the keyboard; empty for a pad button alone
    const char* pad;     // the pad's button or stick; empty for a key alone
    const char* action;  // what it does, in lower case, without a full stop
    bool pageOnly;       // only the web page takes the key
};

constexpr KeyGuideRow keyGuide[] = {
    {"Up", "A or right trigger", "accelerate", false},
    {"Down", "B or left trigger", "ease off the throttle (there is no reverse)", false},
    {"Left, Right", "D-pad or left stick", "steer", false},
    {"F1", "", "follow camera: straight down on the car, north up the screen", false},
    {"F2", "", "chase camera: low behind the car, looking along its heading", false},
    {"F3", "", "overview camera: the whole track from high above", false},
    {"F4", "", "heading-up camera: like follow, turned so the car points up", false},
    {"C", "right shoulder button", "the next camera, round F1 to F4", false},
    {"", "left shoulder button", "the previous camera", false},
    {"M", "Y", "sound off and on", false},
    {"F12", "Back (View), held a second", "quit", false},
    {"Escape", "", "end the drive, after asking", true},
};

// The lists `--help` prints: "Keys:" (those of the desktop programs) and "Game pad:", a line
// each, the name indented by two spaces and the action after at least two more.
std::string keyGuideHelp();
