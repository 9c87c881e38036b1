// The two things the scene needs from the platform it runs on. The scene declares them here;
// each platform defines them once (the Windows program with WGL and its bitmap resource, the
// SDL program with SDL and the sprite embedded as bytes, the tests with scriptable fakes).
#pragma once

// Sets the buffer-swap interval (0: swap at once, 1: wait for one vertical retrace).
// Returns whether the platform accepted it; the scene ignores the answer.
using SwapIntervalFunction = bool (*)(int interval);

// The platform's set-interval entry point, or null when it offers none. `extensions` is the
// GL_EXTENSIONS string of the current context (may be null); a platform whose swap control
// is announced there tests it with offersSwapControl (scene/swap_control.h).
SwapIntervalFunction findSwapIntervalFunction(const char* extensions);

// The resource identifier of the exhaust sprite, a 64x64 24-bit bitmap.
constexpr int spriteResourceId = 107;

// A bitmap resource as the platform hands it over: rows bottom first, `bytesPerRow` apart,
// `height` rows in all starting at `bits`. `handle` belongs to the platform, which uses it
// to release the bitmap. The scene checks the format before it reads the pixels.
struct BitmapResource {
    int width;
    int height;
    int bitsPerPixel;
    int bytesPerRow;
    const unsigned char* bits;
    void* handle;
};

// Loads the bitmap resource `resourceId` (0 to 65535). Returns false, leaving nothing to
// release, when there is no such resource.
bool loadBitmapResource(int resourceId, BitmapResource& bitmap);
// Frees what a successful loadBitmapResource took; the pixels are gone afterwards.
void releaseBitmapResource(BitmapResource& bitmap);
