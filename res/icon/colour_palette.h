// A picture's colours cut down to a palette: colours that lie close together are merged,
// the closest pair first, until no more than a given number remain. Smooth shading and soft
// edges make many colours that differ by a level or two; merged, they cost no visible change
// and let the picture be written a byte a pixel.
#pragma once

#include <cstdint>
#include <vector>

struct PalettePicture {
    std::vector<std::uint8_t> palette;  // RGBA, 4 bytes an entry; those not opaque first
    std::vector<std::uint8_t> indices;  // an entry for each pixel
    int worstError = 0;                 // the largest channel difference of a pixel from its entry
};

// `rgba` holds pixels of 4 bytes (straight alpha); `most` is from 1 to 256.
PalettePicture paletteOf(const std::vector<std::uint8_t>& rgba, int most);
