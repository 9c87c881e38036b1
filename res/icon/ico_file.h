// Windows icon files (.ico): the small sizes as 32-bit bitmaps with an AND mask, which every
// Windows reads, and 256x256 as PNG, as Windows expects it.
#pragma once

#include <cstdint>
#include <vector>

struct IconImage {
    int size;                        // width and height in pixels
    std::vector<std::uint8_t> rgba;  // top row first, straight alpha
};

std::vector<std::uint8_t> icoFile(const std::vector<IconImage>& images);
