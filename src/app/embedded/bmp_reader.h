// Reads the headers of a BMP file held in memory.
#pragma once

#include <cstddef>

#include "common/platform_services.h"

// Accepts an uncompressed (BI_RGB) bitmap with a 40-byte info header, one plane, a positive
// width and height (rows bottom first) and 1, 4, 8, 16, 24 or 32 bits per pixel, whose rows
// (each padded to 4 bytes) all lie within the `size` bytes at `data`. On success `bitmap`
// points into `data` and has no handle; otherwise it is left alone and false is returned.
bool readBmp(const unsigned char* data, std::size_t size, BitmapResource& bitmap);
