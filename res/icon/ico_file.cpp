#include "ico_file.h"

#include <cstddef>

#include "png_file.h"

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A device-independent bitmap as icons hold it: the header gives twice the height (colour
// rows, then mask rows), rows bottom first, colours as blue, green, red, alpha; the mask has
// one bit a pixel, set where the icon is transparent, rows padded to 4 bytes.
std::vector<std::uint8_t> iconBitmap(const IconImage& image) {
    const int n = image.size;
    const std::uint32_t maskRow = static_cast<std::uint32_t>((n + 31) / 32 * 4);
    std::vector<std::uint8_t> out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(n));
    put32(out, static_cast<std::uint32_t>(2 * n));
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, 0);   // BI_RGB
    put32(out, static_cast<std::uint32_t>(n * n * 4) + maskRow * static_cast<std::uint32_t>(n));
    for (int i = 0; i < 4; ++i) {
        put32(out, 0);  // resolution, colours used, colours important
    }
    for (int y = n - 1; y >= 0; --y) {
        for (int x = 0; x < n; ++x) {
            const std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * n + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < n; ++x) {
            if (image.rgba[static_cast<std::size_t>(y * n + x) * 4 + 3] == 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> icoFile(const std::vector<IconImage>& images) {
    std::vector<std::vector<std::uint8_t>> data;
    for (const IconImage& image : images) {
        data.push_back(image.size >= 256 ? pngFile(image.size, image.size, image.rgba)
                                         : iconBitmap(image));
    }
    std::vector<std::uint8_t> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon (not a cursor)
    put16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].size;
        out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));  // 0 means 256
        out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        put16(out, 1);     // planes
        put16(out, 32);    // bits per pixel
        put32(out, static_cast<std::uint32_t>(data[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const std::vector<std::uint8_t>& bytes : data) {
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}
