// The URL-safe base 64 alphabet (A-Z a-z 0-9 - _), without padding: three bytes to four
// characters, the last group's characters only as many as its bytes need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::string toBase64Url(const std::vector<std::uint8_t>& bytes);

// Decodes `text`. Returns false with `badAt` the index of the first character that cannot be
// there: one outside the alphabet, a lone last character (which holds no whole byte), or a
// last character with bits set that no byte holds (so every text reads one way only).
bool fromBase64Url(std::string_view text, std::vector<std::uint8_t>& bytes, std::size_t& badAt);
