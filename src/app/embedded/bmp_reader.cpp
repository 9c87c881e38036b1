/*
 * Checks the file and info headers of a BMP held in memory, reading little-endian fields at their
 * fixed offsets, and on success points a BitmapResource at the pixel rows in place.
 */
#include "app/embedded/bmp_reader.h"

#include <climits>
#include <cstdint>

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;

std::uint32_t read16(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t read32(const unsigned char* p) {
    return read16(p) | read16(p + 2) << 16;
}

bool supportedDepth(std::uint32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool readBmp(const unsigned char* data, std::size_t size, BitmapResource& bitmap) {
    if (data == nullptr || size < fileHeaderSize + infoHeaderSize || data[0] != 'B' ||
        data[1] != 'M') {
        return false;
    }
    const std::uint32_t pixelOffset = read32(data + 10);
    const unsigned char* info = data + fileHeaderSize;
    const std::int32_t width = std::int32_t(read32(info + 4));
    const std::int32_t height = std::int32_t(read32(info + 8));
    const std::uint32_t planes = read16(info + 12);
    const std::uint32_t bitsPerPixel = read16(info + 14);
    const std::uint32_t compression = read32(info + 16);
    if (read32(info) != infoHeaderSize || width <= 0 || height <= 0 || planes != 1 ||
        !supportedDepth(bitsPerPixel) || compression != 0) {
        return false;
    }
    // Rows are padded to whole 32-bit words: 64 pixels at 24 bits give (1536 + 31) / 32 * 4 = 192
    // bytes, and 3 pixels at 24 bits give 12.
    const std::uint64_t bytesPerRow = (std::uint64_t(width) * bitsPerPixel + 31) / 32 * 4;
    // pixelOffset is checked against size before size - pixelOffset is taken, so the subtraction
    // cannot wrap, and height is compared by dividing, so height times bytesPerRow is never
    // formed; bytesPerRow is at least 4 here, so the division is defined.
    if (pixelOffset < fileHeaderSize + infoHeaderSize || pixelOffset > size ||
        bytesPerRow > INT_MAX || std::uint64_t(height) > (size - pixelOffset) / bytesPerRow) {
        return false;
    }
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = int(bitsPerPixel);
    bitmap.bytesPerRow = int(bytesPerRow);
    bitmap.bits = data + pixelOffset;
    bitmap.handle = nullptr;
    return true;
}
