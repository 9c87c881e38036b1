/*
 * Implements the swap-interval and bitmap services over the one FakeServices object that tests
 * script and inspect. useFakeBitmap or useEmbeddedSprite fills `bitmap` and sets `bitmapPresent`.
 * loadBitmapResource then copies that bitmap out, tagged with a private handle.
 * releaseBitmapResource counts only bitmaps that carry that handle. The swap lookup returns
 * recordSwapInterval, which appends every interval it receives to `swapIntervals`.
 */
#include "support/fake_platform_services.h"

#include <utility>

#include "app/embedded/bmp_reader.h"
#include "app/embedded/sprite_bytes.h"
#include "scene/swap_control.h"

namespace {

bool recordSwapInterval(int interval) {
    fakeServices().swapIntervals.push_back(interval);
    return true;
}

// Only its address is used, as a tag: releases are counted only for bitmaps whose handle is this
// address, so other bitmaps are ignored.
int handleToken;  // the fake's bitmap handle points here

}  // namespace

FakeServices& fakeServices() {
    static FakeServices instance;
    return instance;
}

void useFakeBitmap(int width, int height, int bitsPerPixel, int bytesPerRow,
                   std::vector<unsigned char> bits) {
    FakeServices& fake = fakeServices();
    fake.bitmapBytes = std::move(bits);
    // The pixel pointer aims into bitmapBytes, so it stays valid only until bitmapBytes is
    // replaced by the next useFakeBitmap or a reset of fakeServices().
    fake.bitmap = {width, height, bitsPerPixel, bytesPerRow, fake.bitmapBytes.data(), nullptr};
    fake.bitmapPresent = true;
}

bool useEmbeddedSprite() {
    FakeServices& fake = fakeServices();
    fake.bitmapPresent = readBmp(embeddedSpriteBmp, embeddedSpriteBmpSize, fake.bitmap);
    return fake.bitmapPresent;
}

SwapIntervalFunction findSwapIntervalFunction(const char* extensions) {
    return offersSwapControl(extensions) && fakeServices().swapEntryResolves ? recordSwapInterval
                                                                             : nullptr;
}

bool loadBitmapResource(int resourceId, BitmapResource& bitmap) {
    FakeServices& fake = fakeServices();
    fake.requestedResourceId = resourceId;
    if (!fake.bitmapPresent) {
        return false;
    }
    ++fake.loads;
    bitmap = fake.bitmap;
    bitmap.handle = &handleToken;
    return true;
}

void releaseBitmapResource(BitmapResource& bitmap) {
    if (bitmap.handle == &handleToken) {
        ++fakeServices().releases;
    }
}
