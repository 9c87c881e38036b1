// The game's icon: the car seen from above between two walls, its exhaust glowing behind it,
// on the dark blue floor. Drawn on a 256-unit square from a handful of shapes, rendered at
// any size with 8x8 samples a pixel, and written out as SVG from the same shapes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// size x size pixels, top row first, 8-bit RGBA with straight alpha.
std::vector<std::uint8_t> iconPixels(int size);

std::string iconSvg();
