#include "app/web/web_key_codes.h"

#include <cstring>

namespace {

struct KeyName {
    const char* code;
    int virtualKey;
};

constexpr KeyName namedKeys[] = {
    {"Backspace", 0x08},     {"Tab", 0x09},
    {"Enter", 0x0D},         {"NumpadEnter", 0x0D},
    {"ShiftLeft", 0x10},     {"ShiftRight", 0x10},
    {"ControlLeft", 0x11},   {"ControlRight", 0x11},
    {"AltLeft", 0x12},       {"AltRight", 0x12},
    {"Pause", 0x13},         {"CapsLock", 0x14},
    {"Escape", 0x1B},        {"Space", 0x20},
    {"PageUp", 0x21},        {"PageDown", 0x22},
    {"End", 0x23},           {"Home", 0x24},
    {"ArrowLeft", 0x25},     {"ArrowUp", 0x26},
    {"ArrowRight", 0x27},    {"ArrowDown", 0x28},
    {"PrintScreen", 0x2C},   {"Insert", 0x2D},
    {"Delete", 0x2E},        {"NumpadMultiply", 0x6A},
    {"NumpadAdd", 0x6B},     {"NumpadSubtract", 0x6D},
    {"NumpadDecimal", 0x6E}, {"NumpadDivide", 0x6F},
    {"NumLock", 0x90},       {"ScrollLock", 0x91},
};

// "<prefix><digits>" with the number in [low, high]; -1 otherwise.
int numberAfter(const char* code, const char* prefix, int low, int high) {
    const std::size_t length = std::strlen(prefix);
    if (std::strncmp(code, prefix, length) != 0) {
        return -1;
    }
    const char* digits = code + length;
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
    return number >= low && number <= high ? number : -1;
}

}  // namespace

int virtualKeyForCode(const char* code) {
    if (code == nullptr) {
        return 0;
    }
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0') {
        return code[3];
    }
    if (const int digit = numberAfter(code, "Digit", 0, 9); digit >= 0) {
        return '0' + digit;
    }
    if (const int digit = numberAfter(code, "Numpad", 0, 9); digit >= 0) {
        return 0x60 + digit;
    }
    if (const int function = numberAfter(code, "F", 1, 24); function >= 0) {
        return 0x70 + function - 1;
    }
    for (const KeyName& key : namedKeys) {
        if (std::strcmp(code, key.code) == 0) {
            return key.virtualKey;
        }
    }
    return 0;
}

bool isGameKey(int virtualKey) {
    return (virtualKey >= 0x25 && virtualKey <= 0x28) ||
           (virtualKey >= 0x70 && virtualKey <= 0x73) || virtualKey == 0x7B;
}
