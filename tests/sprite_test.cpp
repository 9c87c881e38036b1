// The sprite texture: texels from bitmaps of every accepted shape, refusal of the rest, and
// the real embedded sprite.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "scene/bitmap_texture.h"
#include "support/fake_platform_services.h"
#include "support/gl_recorder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Resets the GL recorder and the fake services before each test, so upload lists and counters such
// as releases and loads start empty. Tests that loop over cases call SetUp again for each case for
// the same reason.
class SpriteTexture : public ::testing::Test {
  protected:
    void SetUp() override {
        glRecorder::reset();
        fakeServices() = FakeServices();
    }

    // The image handed to glTexImage2D by loadBitmapTexture(107, 0), with its size.
    static Bytes loadedTexels(int& width, int& height) {
        // Expects exactly one glTexImage2D upload. Arguments 3 and 4 of that call are its width
        // and height. With no upload it returns an empty image and leaves width and height
        // untouched, so the callers' size assertions fail instead of reading texels that do not
        // exist.
        EXPECT_TRUE(loadBitmapTexture(107, 0));
        const std::vector<GlCall> uploads = glRecorder::named("glTexImage2D");
        EXPECT_EQ(uploads.size(), 1u);
        if (uploads.empty()) {
            return {};
        }
        width = int(uploads[0].args.at(3));
        height = int(uploads[0].args.at(4));
        return uploads[0].pixels;
    }
};

// A 24-bit bitmap whose pixel i (in stored order) is blue i % 251, green i / 251, red 7.
Bytes numberedPixels(int width, int height) {
    // Bytes go in stored order blue, green, red. i / 251 stays below 256 up to 64,256 pixels, so
    // every test size here numbers each pixel uniquely. Red 7 keeps every pixel non-black, so none
    // of them turns transparent.
    Bytes bits;
    for (int i = 0; i < width * height; ++i) {
        bits.insert(bits.end(), {Bytes::value_type(i % 251), Bytes::value_type(i / 251), 7});
    }
    return bits;
}

Bytes numberedTexel(int i) {
    // The texel expected for pixel i: red and blue swap places and alpha is opaque. For example, i
    // = 300 is stored as {49, 1, 7} and becomes {7, 1, 49, 255}.
    return {7, Bytes::value_type(i / 251), Bytes::value_type(i % 251), 255};
}

Bytes texelAt(const Bytes& texels, int width, int row, int column) {
    // Four bytes per texel, row-major, with row 0 being the first row handed to the upload.
    // Nothing checks bounds, so callers check the image size first.
    const auto at = texels.begin() + (row * width + column) * 4;
    return Bytes(at, at + 4);
}

}  // namespace

TEST_F(SpriteTexture, TexelsAreRgbaWithBlackMadeTransparent) {
    // A packed 4 x 4 bitmap, 12 bytes per row. The first stored row lands in texel row 0, so rows
    // are not flipped. Only an all-zero pixel turns transparent; a pixel with a single channel at
    // 1 stays opaque.
    useFakeBitmap(4, 4, 24, 12, {0, 0, 0, 1, 0, 0, 84,  84,  84,  10, 20, 30,  // bottom row
                                 0, 0, 1, 0, 1, 0, 255, 255, 255, 0,  0,  0,  5, 5, 5, 6, 6, 6,
                                 7, 7, 7, 8, 8, 8, 9,   9,   9,   1,  1,  1,  2, 2, 2, 3, 3, 3});
    int width = 0, height = 0;
    const Bytes texels = loadedTexels(width, height);
    ASSERT_EQ(width, 4);
    ASSERT_EQ(height, 4);
    EXPECT_EQ(texelAt(texels, 4, 0, 0), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(texelAt(texels, 4, 0, 1), (Bytes{0, 0, 1, 255}));
    EXPECT_EQ(texelAt(texels, 4, 0, 2), (Bytes{84, 84, 84, 255}));
    // Stored {10, 20, 30} is blue, green, red, so the texel reads red 30, green 20, blue 10.
    EXPECT_EQ(texelAt(texels, 4, 0, 3), (Bytes{30, 20, 10, 255}));
    EXPECT_EQ(texelAt(texels, 4, 1, 0), (Bytes{1, 0, 0, 255}));
    EXPECT_EQ(texelAt(texels, 4, 1, 1), (Bytes{0, 1, 0, 255}));
    EXPECT_EQ(texelAt(texels, 4, 1, 3), (Bytes{0, 0, 0, 0}));
    // The bitmap is given back exactly once after a successful load.
    EXPECT_EQ(fakeServices().releases, 1);
}

TEST_F(SpriteTexture, WideBitmapFillsTheTopOfASquareTallOneKeepsItsShape) {
    const struct {
        int width, height, textureHeight, firstImageRow;
    } cases[] = {{64, 32, 64, 32}, {32, 64, 64, 0}, {64, 64, 64, 0}, {8, 1, 8, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        SetUp();
        useFakeBitmap(c.width, c.height, 24, c.width * 3, numberedPixels(c.width, c.height));
        int width = 0, height = 0;
        const Bytes texels = loadedTexels(width, height);
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.textureHeight);
        // The size is checked before the loop so that texelAt never reads past the image.
        ASSERT_EQ(texels.size(), std::size_t(width * height * 4));
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // For the 64 x 32 case, row 40, column 3 maps to source (40 - 32) * 64 + 3 = 515,
                // whose texel is {7, 2, 13, 255}.
                const int source = (row - c.firstImageRow) * width + column;
                ASSERT_EQ(texelAt(texels, width, row, column),
                          (row < c.firstImageRow ? Bytes(4, 0) : numberedTexel(source)))
                    << row << ", " << column;
            }
        }
    }
}

// Anything but packed 24-bit rows is refused before a pixel is read: the fake's pixel buffer
// is exactly height * bytesPerRow long, so reading it as packed 24-bit would overrun it.
TEST_F(SpriteTexture, RefusesBitmapsItCannotReadExactly) {
    // Padded rows: 5 pixels need 15 bytes but each row has 16. Short rows: 8 pixels need 24 bytes
    // but have 12. Long rows: 4 pixels need 12 bytes but have 24. The square for 8196 x 1 would
    // take 8196 * 8196 * 4 = 268,697,664 bytes.
    const struct {
        const char* name;
        int width, height, bitsPerPixel, bytesPerRow;
    } cases[] = {
        {"8-bit", 64, 64, 8, 64},
        {"16-bit", 64, 64, 16, 128},
        {"32-bit", 64, 64, 32, 256},
        {"24-bit with padded rows", 5, 4, 24, 16},
        {"24-bit, rows shorter than the width", 8, 4, 24, 12},
        {"24-bit, rows longer than the width", 4, 4, 24, 24},
        {"zero width", 0, 4, 24, 0},
        {"zero height", 4, 0, 24, 12},
        {"negative height", 4, -4, 24, 12},
        // Square, its texture would take more than 256 MB.
        {"too wide to upload", 8196, 1, 24, 8196 * 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A zero or negative height still gets one row of buffer, so the negative case hands over
        // 12 bytes.
        const int rows = c.height > 0 ? c.height : 1;
        useFakeBitmap(c.width, c.height, c.bitsPerPixel, c.bytesPerRow,
                      Bytes(std::size_t(rows * c.bytesPerRow), 9));
        EXPECT_FALSE(loadBitmapTexture(107, 0));
        // Refusal makes no GL call at all, yet the bitmap is still released once.
        EXPECT_EQ(glRecorder::totalCount(), 0u);
        EXPECT_EQ(fakeServices().releases, 1);
    }
}

TEST_F(SpriteTexture, MissingResourceOrBadSlotDefinesNothing) {
    // No bitmap has been set yet, so the load fails, but the requested id is still recorded.
    EXPECT_FALSE(loadBitmapTexture(107, 0));
    EXPECT_EQ(fakeServices().requestedResourceId, 107);

    useFakeBitmap(4, 1, 24, 12, Bytes(12, 1));
    // With a valid bitmap present, slots 1 and -1 are still refused.
    EXPECT_FALSE(loadBitmapTexture(107, 1));
    EXPECT_FALSE(loadBitmapTexture(107, -1));
    EXPECT_EQ(glRecorder::totalCount(), 0u);
    // Every bitmap the loads took was given back, whatever the outcome.
    EXPECT_EQ(fakeServices().loads, fakeServices().releases);

    EXPECT_TRUE(loadBitmapTexture(0x7FFF0000 | 107, 0));  // only the low 16 bits name it
    EXPECT_EQ(fakeServices().requestedResourceId, 107);
}

TEST_F(SpriteTexture, EmbeddedSpriteIsARadialDiscWithTransparentCorners) {
    ASSERT_TRUE(useEmbeddedSprite());
    int width = 0, height = 0;
    const Bytes texels = loadedTexels(width, height);
    ASSERT_EQ(width, 64);
    ASSERT_EQ(height, 64);
    int transparent = 0;
    std::set<int> levels;
    for (int row = 0; row < 64; ++row) {
        for (int column = 0; column < 64; ++column) {
            const Bytes texel = texelAt(texels, 64, row, column);
            // Distance is measured from 31.5, the centre of a 64-texel square, so the four middle
            // texels are equal. The rule is flat 255 out to r = 3.5, then falls 6 per texel to
            // about 83.5 at r = 32.08, and is 0 beyond that.
            const double r = std::hypot(column - 31.5, row - 31.5);
            const double rule = r <= 3.5 ? 255 : r <= 32.08 ? 255 - 6 * (r - 3.5) : 0;
            ASSERT_EQ(texel[0], texel[1]);
            ASSERT_EQ(texel[0], texel[2]);
            ASSERT_NEAR(texel[0], rule, 5) << row << ", " << column;
            // Alpha depends only on blackness: black texels are transparent and every other grey
            // is opaque.
            ASSERT_EQ(texel[3], texel[0] == 0 ? 0 : 255);
            transparent += texel[3] == 0;
            levels.insert(texel[0]);
        }
    }
    EXPECT_EQ(transparent, 852);
    // The greys come in bands: 0, 84, 92, and 99 to 255 in steps of 6, which is 27 levels from 99
    // + 6 * 0 to 99 + 6 * 26.
    std::set<int> bands = {0, 84, 92};
    for (int level = 99; level <= 255; level += 6) {
        bands.insert(level);
    }
    EXPECT_EQ(levels, bands);
    // The rim: r^2 = 1028.5 (row 4, column 15) is grey 84, r^2 = 1030.5 (row 6, column 12) black.
    EXPECT_EQ(texelAt(texels, 64, 4, 15), (Bytes{84, 84, 84, 255}));
    EXPECT_EQ(texelAt(texels, 64, 6, 12), (Bytes{0, 0, 0, 0}));
}
