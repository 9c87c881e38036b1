// The bitmap resources of the programs without Windows resources: the one sprite, served under
// its own resource id only.
#include <gtest/gtest.h>

#include "common/platform_services.h"

namespace {

TEST(EmbeddedSprite, OnlyTheSpritesIdGivesABitmap) {
    const struct {
        int id;
        bool found;
    } cases[] = {{spriteResourceId, true},
                 {spriteResourceId - 1, false},
                 {spriteResourceId + 1, false},
                 {0, false},
                 {65535, false}};
    for (const auto& c : cases) {
        BitmapResource bitmap{};
        EXPECT_EQ(loadBitmapResource(c.id, bitmap), c.found) << c.id;
        if (c.found) {
            EXPECT_EQ(bitmap.width, 64);
            EXPECT_EQ(bitmap.height, 64);
            EXPECT_EQ(bitmap.bitsPerPixel, 24);
            EXPECT_NE(bitmap.bits, nullptr);
            releaseBitmapResource(bitmap);
        } else {
            EXPECT_EQ(bitmap.bits, nullptr) << c.id;  // nothing handed out
        }
    }
}

}  // namespace
