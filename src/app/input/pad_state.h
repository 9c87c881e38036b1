// A game pad as every platform reports it: the standard layout (A at the bottom of the four
// face buttons, B on its right, Y at the top, Back/View left of centre, two shoulder buttons, the
// D-pad, the left stick and the two analogue triggers), with only what the game's controls use.
// Each platform fills it from its own pad API; the mapping to keys is written once, in the shell.
#pragma once

#include <array>
#include <cstdint>

enum PadButton : int {
    PadA,
    PadB,
    PadBack,
    PadLeftShoulder,
    PadRightShoulder,
    PadDpadLeft,
    PadDpadRight,
    PadY,  // top of the four face buttons
    padButtonCount
};

struct PadState {
    bool connected = false;
    bool buttons[padButtonCount] = {};
    float leftStickX = 0.0f;    // -1 full left to 1 full right
    float leftTrigger = 0.0f;   // 0 released to 1 pulled all the way
    float rightTrigger = 0.0f;  // likewise
};

// The program follows this many pads at once; a platform puts each pad it follows in a slot
// of its own and keeps it there while it stays connected.
constexpr int padSlotCount = 4;
using PadSlots = std::array<PadState, padSlotCount>;

// Sets a button by its index in the standard layout; an index outside it is ignored.
inline void setPadButton(PadState& pad, int button, bool held) {
    if (button >= 0 && button < padButtonCount) {
        pad.buttons[button] = held;
    }
}

// A signed 16-bit stick axis as a fraction of full travel, -1 to 1 (the lowest value, one
// step beyond -1, counts as -1).
inline float stickFraction(std::int16_t axis) {
    return axis <= -32767 ? -1.0f : static_cast<float>(axis) / 32767.0f;
}

// A trigger reading from 0 to `full` as a fraction; readings outside that range are clamped.
inline float triggerFraction(int reading, int full) {
    if (reading <= 0 || full <= 0) {
        return 0.0f;
    }
    return reading >= full ? 1.0f : static_cast<float>(reading) / static_cast<float>(full);
}
