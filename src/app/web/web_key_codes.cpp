/*
 * Turns browser `KeyboardEvent.code` strings into Windows virtual-key codes. Letters and top-row
 * digits map to their ASCII values. Numpad digits and F keys are counted from the first key of
 * their run. The rest come from `namedKeys`, and anything else gives 0. `isGameKey` picks the few
 * keys the page keeps from the browser.
 */
#include "app/web/web_key_codes.h"

#include <cstring>

#include "common/key_table.h"

namespace {

struct KeyName {
    const char* code;
    int virtualKey;
};

// Left and right variants share one code, and `NumpadEnter` gives the same key as `Enter`.
constexpr KeyName namedKeys[] = {
    {"Backspace", VK_BACK},
    {"Tab", VK_TAB},
    {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
    {"Pause", VK_PAUSE},
    {"CapsLock", VK_CAPITAL},
    {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},
    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},
    {"End", VK_END},
    {"Home", VK_HOME},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"PrintScreen", VK_SNAPSHOT},
    {"Insert", VK_INSERT},
    {"Delete", VK_DELETE},
    {"NumpadMultiply", VK_MULTIPLY},
    {"NumpadAdd", VK_ADD},
    {"NumpadSubtract", VK_SUBTRACT},
    {"NumpadDecimal", VK_DECIMAL},
    {"NumpadDivide", VK_DIVIDE},
    {"NumLock", VK_NUMLOCK},
    {"ScrollLock", VK_SCROLL},
};

// "<prefix><digits>" with the number in [low, high]; -1 otherwise.
int numberAfter(const char* code, const char* prefix, int low, int high) {
    const std::size_t length = std::strlen(prefix);
    if (std::strncmp(code, prefix, length) != 0) {
        return -1;
    }
    const char* digits = code + length;
    // This check rejects a prefix with nothing after it, as well as more than two digits: "F123"
    // gives -1.
    if (*digits == '\0' || std::strlen(digits) > 2) {
        return -1;
    }
    int number = 0;
    for (const char* digit = digits; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') {
            return -1;
        }
        number = number * 10 + (*digit - '0');
    }
    // For "F12" this gives 12, which lies in [1, 24]; "F0" falls below `low` and gives -1.
    return number >= low && number <= high ? number : -1;
}

}  // namespace

int virtualKeyForCode(const char* code) {
    if (code == nullptr) {
        return 0;
    }
    // "KeyQ" gives 'Q': a letter's virtual-key code is its uppercase ASCII value.
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0') {
        return code[3];
    }
    if (const int digit = numberAfter(code, "Digit", 0, 9); digit >= 0) {
        return '0' + digit;
    }
    // "NumpadEnter" fails the digit test here and is found later in `namedKeys`.
    if (const int digit = numberAfter(code, "Numpad", 0, 9); digit >= 0) {
        return VK_NUMPAD0 + digit;
    }
    // For "F12" this returns `VK_F1` + 11.
    if (const int function = numberAfter(code, "F", 1, 24); function >= 0) {
        return VK_F1 + function - 1;
    }
    for (const KeyName& key : namedKeys) {
        if (std::strcmp(code, key.code) == 0) {
            return key.virtualKey;
        }
    }
    return 0;
}

// The ranges rely on left, up, right and down, and on F1 to F4, each having consecutive
// virtual-key codes.
bool isGameKey(int virtualKey) {
    return (virtualKey >= VK_LEFT && virtualKey <= VK_DOWN) ||
           (virtualKey >= VK_F1 && virtualKey <= VK_F4) || virtualKey == VK_F12;
}
