// PNG files of 8-bit pictures, full colour (RGBA) or indexed (a palette of up to 256 RGBA
// colours), compressed by a small deflate encoder of our own so the generator needs no
// library and writes the same bytes on every machine.
#pragma once

#include <cstdint>
#include <vector>

// `rgba` holds width x height pixels, top row first, 4 bytes each (straight alpha).
std::vector<std::uint8_t> pngFile(int width, int height, const std::vector<std::uint8_t>& rgba);

// `indices` holds width x height pixels, top row first, each an entry of `palette` (4 bytes an
// entry: red, green, blue, straight alpha; at most 256 entries).
std::vector<std::uint8_t> indexedPngFile(int width, int height,
                                         const std::vector<std::uint8_t>& palette,
                                         const std::vector<std::uint8_t>& indices);
