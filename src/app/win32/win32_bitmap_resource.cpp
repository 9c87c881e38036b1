// Bitmap resources on Windows: loaded from the program's own module as DIB sections, so the
// pixels are read as stored, bottom row first.
#include "app/win32/windows_api.h"
// windows.h first: it defines what the GL header needs.
#include "common/platform_services.h"

bool loadBitmapResource(int resourceId, BitmapResource& bitmap) {
    const WORD identifier = static_cast<WORD>(resourceId & 0xFFFF);
    HANDLE image = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(identifier), IMAGE_BITMAP,
                              0, 0, LR_CREATEDIBSECTION);
    if (image == nullptr) {
        return false;
    }
    BITMAP record{};
    if (GetObjectA(image, sizeof record, &record) != sizeof record || record.bmBits == nullptr) {
        DeleteObject(image);
        return false;
    }
    bitmap.width = record.bmWidth;
    bitmap.height = record.bmHeight;
    bitmap.bitsPerPixel = record.bmBitsPixel;
    bitmap.bytesPerRow = record.bmWidthBytes;
    bitmap.bits = static_cast<const unsigned char*>(record.bmBits);
    bitmap.handle = image;
    return true;
}

void releaseBitmapResource(BitmapResource& bitmap) {
    if (bitmap.handle != nullptr) {
        DeleteObject(static_cast<HGDIOBJ>(bitmap.handle));
    }
    bitmap = BitmapResource{};
}
