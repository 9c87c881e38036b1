// Bitmap resources where the platform has none of its own: the one sprite, read from the
// BMP bytes compiled into the program.
#include "app/embedded/bmp_reader.h"
#include "app/embedded/sprite_bytes.h"
#include "common/platform_services.h"

bool loadBitmapResource(int resourceId, BitmapResource& bitmap) {
    return resourceId == spriteResourceId &&
           readBmp(embeddedSpriteBmp, embeddedSpriteBmpSize, bitmap);
}

void releaseBitmapResource(BitmapResource&) {
    // The bytes are part of the program; nothing to free.
}
