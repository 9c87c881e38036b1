#include "scene/bitmap_texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "common/draw_state.h"
#include "common/opengl.h"
#include "common/platform_services.h"

namespace {

constexpr int textureCount = sizeof(textures) / sizeof(textures[0]);
// Far above any sprite; keeps the texel buffer's size well inside every integer type used.
constexpr std::int64_t maxTextureBytes = std::int64_t(1) << 28;

// Only packed 24-bit rows are read: each row is exactly width * 3 bytes, so the pixels can be
// taken in one run without skipping padding.
bool readable(const BitmapResource& bitmap) {
    return bitmap.bits != nullptr && bitmap.width > 0 && bitmap.height > 0 &&
           bitmap.bitsPerPixel == 24 && std::int64_t(bitmap.bytesPerRow) == bitmap.width * 3ll &&
           bitmap.bytesPerRow % 4 == 0;
}

// Fills the texture from the bitmap and uploads it; the bitmap has been checked.
bool uploadTexture(const BitmapResource& bitmap, int slot) {
    const std::int64_t width = bitmap.width;
    const std::int64_t height = bitmap.height;
    const std::int64_t textureHeight = height >= width ? height : width;
    if (width * textureHeight * 4 > maxTextureBytes) {
        return false;
    }
    const std::size_t texelBytes = std::size_t(width * textureHeight * 4);
    std::unique_ptr<unsigned char[]> texels(new (std::nothrow) unsigned char[texelBytes]());
    if (!texels) {
        return false;
    }
    // A wide bitmap fills the upper rows; the first width - height rows stay zero.
    unsigned char* out = texels.get() + (height < width ? (width - height) * width * 4 : 0);
    const unsigned char* in = bitmap.bits;
    for (std::int64_t i = 0; i < width * height; ++i, in += 3, out += 4) {
        const unsigned char blue = in[0], green = in[1], red = in[2];
        out[0] = red;
        out[1] = green;
        out[2] = blue;
        out[3] = (red == 0 && green == 0 && blue == 0) ? 0 : 255;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, textures[slot]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(width), GLsizei(textureHeight), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

}  // namespace

bool loadBitmapTexture(int resourceId, int slot) {
    if (slot < 0 || slot >= textureCount) {
        return false;
    }
    BitmapResource bitmap{};
    if (!loadBitmapResource(resourceId & 0xFFFF, bitmap)) {
        return false;
    }
    const bool defined = readable(bitmap) && uploadTexture(bitmap, slot);
    releaseBitmapResource(bitmap);
    return defined;
}
