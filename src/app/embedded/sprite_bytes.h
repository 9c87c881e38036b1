// The bytes of res/sprite.bmp, compiled into the program.
#pragma once

#include <cstddef>

extern const unsigned char embeddedSpriteBmp[];
extern const std::size_t embeddedSpriteBmpSize;
