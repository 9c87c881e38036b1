/*
 * Checks readBmp against the embedded sprite and against hand-built files. The bmp helper writes
 * 54 bytes of headers (a 14-byte file header and a 40-byte info header) and leaves every other
 * field zero. Each test then cuts the file short or spoils one field, and expects readBmp to
 * accept or refuse it; on acceptance it also checks the row size, padded to four bytes.
 */
#include "app/embedded/bmp_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "app/embedded/sprite_bytes.h"

namespace {

using Bytes = std::vector<unsigned char>;

void put(Bytes& bytes, std::size_t at, std::uint32_t value, int size = 4) {
    for (int i = 0; i < size; ++i) {
        // Writes the low `size` bytes of `value`, least significant first; at() throws rather than
        // writing past the end.
        bytes.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
    }
}

// A well-formed BMP: 54 bytes of headers, `rowBytes` * height bytes of pixels.
Bytes bmp(int width, int height, int bitsPerPixel, std::size_t rowBytes) {
    // A height of 0 or less gets no pixel bytes, and the compression field at offset 30 stays 0.
    Bytes bytes(54 + rowBytes * std::size_t(height > 0 ? height : 0), 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(bytes, 2, std::uint32_t(bytes.size()));
    put(bytes, 10, 54);
    put(bytes, 14, 40);
    put(bytes, 18, std::uint32_t(width));
    put(bytes, 22, std::uint32_t(height));
    put(bytes, 26, 1, 2);
    put(bytes, 28, std::uint32_t(bitsPerPixel), 2);
    return bytes;
}

}  // namespace

TEST(BmpReader, ReadsTheEmbeddedSprite) {
    BitmapResource bitmap{};
    ASSERT_TRUE(readBmp(embeddedSpriteBmp, embeddedSpriteBmpSize, bitmap));
    // 64 pixels of 3 bytes fill 192 bytes, already a multiple of 4, so the rows carry no padding.
    EXPECT_EQ(embeddedSpriteBmpSize, 54u + 64 * 192);
    EXPECT_EQ(bitmap.width, 64);
    EXPECT_EQ(bitmap.height, 64);
    EXPECT_EQ(bitmap.bitsPerPixel, 24);
    EXPECT_EQ(bitmap.bytesPerRow, 192);
    EXPECT_EQ(bitmap.bits, embeddedSpriteBmp + 54);
}

TEST(BmpReader, RowsArePaddedToFourBytes) {
    const struct {
        int width, bitsPerPixel, rowBytes;
    } cases[] = {{5, 24, 16}, {4, 24, 12}, {3, 8, 4}, {9, 1, 4}, {3, 16, 8}, {1, 32, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " pixels of " << c.bitsPerPixel << " bits");
        const Bytes file = bmp(c.width, 3, c.bitsPerPixel, c.rowBytes);
        BitmapResource bitmap{};
        ASSERT_TRUE(readBmp(file.data(), file.size(), bitmap));
        EXPECT_EQ(bitmap.bytesPerRow, c.rowBytes);
        EXPECT_FALSE(readBmp(file.data(), file.size() - 1, bitmap)) << "last row cut short";
    }
}

TEST(BmpReader, RefusesMalformedHeaders) {
    const struct {
        const char* name;
        std::function<void(Bytes&)> spoil;
    } cases[] = {
        {"not BM", [](Bytes& b) { b[1] = 'A'; }},
        {"core header", [](Bytes& b) { put(b, 14, 12); }},
        {"version 5 header", [](Bytes& b) { put(b, 14, 124); }},
        {"zero width", [](Bytes& b) { put(b, 18, 0); }},
        {"negative width", [](Bytes& b) { put(b, 18, std::uint32_t(-4)); }},
        {"top-down rows", [](Bytes& b) { put(b, 22, std::uint32_t(-4)); }},
        {"two planes", [](Bytes& b) { put(b, 26, 2, 2); }},
        {"odd depth", [](Bytes& b) { put(b, 28, 7, 2); }},
        {"run-length encoded", [](Bytes& b) { put(b, 30, 1); }},
        {"bit fields", [](Bytes& b) { put(b, 30, 3); }},
        {"pixels inside the headers", [](Bytes& b) { put(b, 10, 40); }},
        {"pixels past the end", [](Bytes& b) { put(b, 10, std::uint32_t(b.size() + 1)); }},
        {"pixels shifted off the end", [](Bytes& b) { put(b, 10, 55); }},
        {"huge width", [](Bytes& b) { put(b, 18, 0x7FFFFFFF); }},
        {"huge height", [](Bytes& b) { put(b, 22, 0x7FFFFFFF); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A 4 by 4 file at 24 bits has 12-byte rows and 54 + 48 = 102 bytes, so a pixel offset of
        // 55 would need 103 bytes.
        Bytes file = bmp(4, 4, 24, 12);
        c.spoil(file);
        BitmapResource bitmap{};
        EXPECT_FALSE(readBmp(file.data(), file.size(), bitmap));
    }
    const Bytes file = bmp(4, 4, 24, 12);
    BitmapResource bitmap{};
    EXPECT_FALSE(readBmp(file.data(), 53, bitmap)) << "shorter than the headers";
    EXPECT_FALSE(readBmp(nullptr, 0, bitmap));
}
