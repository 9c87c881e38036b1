// Scriptable stand-ins for the scene's platform services (common/platform_services.h).
//
// The swap-interval lookup behaves like the Windows one: it returns an entry only when the
// extension string offers swap control and `swapEntryResolves` is set; the entry records
// every interval it is called with. The bitmap service serves `bitmap` while
// `bitmapPresent` is set (see useFakeBitmap and useEmbeddedSprite) and counts loads and
// releases. Reset everything with `fakeServices() = FakeServices();`.
#pragma once

#include <vector>

#include "common/platform_services.h"

struct FakeServices {
    bool swapEntryResolves = true;
    std::vector<int> swapIntervals;

    bool bitmapPresent = false;
    BitmapResource bitmap{};
    std::vector<unsigned char> bitmapBytes;  // what a bitmap made by useFakeBitmap points at
    int requestedResourceId = -1;
    int loads = 0;
    int releases = 0;
};

FakeServices& fakeServices();

// Serves a bitmap with the given layout over a copy of `bits`.
void useFakeBitmap(int width, int height, int bitsPerPixel, int bytesPerRow,
                   std::vector<unsigned char> bits);
// Serves the sprite compiled into the program; false if its bytes do not read as a BMP.
bool useEmbeddedSprite();
