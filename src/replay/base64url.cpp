/*
 * Converts bytes to URL-safe base 64 text without padding and back, three bytes to four
 * characters. digit is the inverse of the alphabet and returns -1 for any other character.
 */
#include "replay/base64url.h"

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int digit(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return c == '-' ? 62 : c == '_' ? 63 : -1;
}

}  // namespace

std::string toBase64Url(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Exactly the characters written: 1 byte gives 2, 2 bytes give 3, 3 bytes give 4.
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        std::uint32_t group = static_cast<std::uint32_t>(bytes[at]) << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(bytes[at + 1]) << 8;
        }
        if (left > 2) {
            group |= bytes[at + 2];
        }
        // A short last group writes one character more than its bytes: the byte 0xFF alone makes
        // group 0xFF0000 and the characters "_w" (63, then 48).
        const std::size_t characters = left >= 3 ? 4 : left + 1;
        for (std::size_t i = 0; i < characters; ++i) {
            text += alphabet[(group >> (18 - 6 * i)) & 63];
        }
    }
    return text;
}

bool fromBase64Url(std::string_view text, std::vector<std::uint8_t>& bytes, std::size_t& badAt) {
    bytes.clear();
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t group = 0;
    int held = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int value = digit(text[at]);
        if (value < 0) {
            badAt = at;
            return false;
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++held == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            held = 0;
        }
    }
    // One leftover character carries only 6 bits, less than a byte.
    if (held == 1) {
        badAt = text.size() - 1;
        return false;
    }
    if (held > 1) {
        // 2 characters: 12 bits, one byte and 4 bits that must be 0; 3: 18 bits, two bytes and 2.
        const int spare = held == 2 ? 4 : 2;
        // Decoding "_w" holds 63 and 48, so group is 0xFF0. Its low 4 bits are 0, so it gives the
        // byte 0xFF, while "_x" leaves a bit set and is refused.
        if ((group & ((1u << spare) - 1)) != 0) {
            badAt = text.size() - 1;
            return false;
        }
        group >>= spare;
        if (held == 3) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return true;
}
