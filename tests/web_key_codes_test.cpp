// The web page's key codes (KeyboardEvent.code) as the virtual-key codes the key table uses.
#include "app/web/web_key_codes.h"

#include <gtest/gtest.h>

#include "app/input/key_guide.h"

// The last row: the keys the shell and the page act on by name.
TEST(WebKeyCodes, MapsPhysicalKeysToVirtualKeys) {
    const struct {
        const char* code;
        int virtualKey;
    } cases[] = {
        {"ArrowLeft", 0x25},  {"ArrowUp", 0x26},      {"ArrowRight", 0x27},    {"ArrowDown", 0x28},
        {"F1", 0x70},         {"F4", 0x73},           {"F12", 0x7B},           {"F24", 0x87},
        {"KeyA", 'A'},        {"KeyZ", 'Z'},          {"Digit0", '0'},         {"Digit9", '9'},
        {"Numpad0", 0x60},    {"Numpad9", 0x69},      {"Escape", 0x1B},        {"Space", 0x20},
        {"ShiftRight", 0x10}, {"NumpadEnter", 0x0D},  {"KeyC", nextCameraKey}, {"KeyM", muteKey},
        {"F12", quitKey},     {"Escape", pageEndKey},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtualKeyForCode(c.code), c.virtualKey) << c.code;
    }
}

TEST(WebKeyCodes, UnknownOrMalformedCodesHaveNoKey) {
    const char* codes[] = {"",       "F0",       "F25",     "F123",        "Fx",
                           "Key",    "KeyAB",    "Keya",    "Digit",       "Digit10",
                           "Numpad", "MetaLeft", "arrowup", "Unidentified"};
    for (const char* code : codes) {
        EXPECT_EQ(virtualKeyForCode(code), 0) << code;
    }
    EXPECT_EQ(virtualKeyForCode(nullptr), 0);
}
