// PNG files of 8-bit RGBA images, compressed by a small deflate encoder of our own so the
// generator needs no library and writes the same bytes on every machine.
#pragma once

#include <cstdint>
#include <vector>

// `rgba` holds width x height pixels, top row first, 4 bytes each (straight alpha).
std::vector<std::uint8_t> pngFile(int width, int height, const std::vector<std::uint8_t>& rgba);
