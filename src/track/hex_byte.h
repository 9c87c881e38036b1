// A byte as two upper-case hex digits, for messages and escapes (without the printf family,
// which would weigh more than the rest of the track code in the web build).
#pragma once

#include <string>

inline std::string hexByte(unsigned char byte) {
    const char* digits = "0123456789ABCDEF";
    return {digits[byte >> 4], digits[byte & 15]};
}
