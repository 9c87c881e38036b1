// The recorder is what every drawing test trusts, so its own contract is checked here.
#include "support/gl_recorder.h"

#include <gtest/gtest.h>

#include "common/opengl.h"

TEST(GlRecorder, RecordsArgumentsExactlyAndSlicesBlocks) {
    glRecorder::reset();
    // The ints 255 and 0 and the float 0.1f are recorded widened to double, so double(0.1f), not
    // 0.1, is what compares equal below.
    glColor3f(0.1f, 255, 0);
    glBegin(GL_LINES);
    glVertex3f(1.35f, -3.0f, 0.3f);
    glEnd();
    // This block is left open, yet blocks() still returns it, holding the calls after its glBegin.
    glBegin(GL_QUADS);
    glColor3ub(16, 208, 224);

    const std::vector<GlCall> expected = {GlCall("glColor3f", {double(0.1f), 255, 0}),
                                          GlCall("glBegin", {GL_LINES}),
                                          GlCall("glVertex3f", {double(1.35f), -3.0, double(0.3f)}),
                                          GlCall("glEnd", {}),
                                          GlCall("glBegin", {GL_QUADS}),
                                          GlCall("glColor3ub", {16, 208, 224})};
    EXPECT_EQ(glRecorder::calls(), expected);

    const std::vector<GlBlock> blocks = glRecorder::blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].mode, unsigned(GL_LINES));
    // A block holds only the calls between glBegin and glEnd, without either; the glColor3f before
    // the first glBegin belongs to no block.
    EXPECT_EQ(blocks[0].calls, std::vector<GlCall>{expected[2]});
    EXPECT_EQ(blocks[1].calls, std::vector<GlCall>{expected[5]});
    // vertices() keeps only glVertex calls, so the colour call in the open block adds no vertex.
    EXPECT_EQ(glRecorder::vertices(), (std::vector<GlVertex>{{double(1.35f), -3.0, double(0.3f)}}));
    EXPECT_EQ(glRecorder::count("glBegin"), 2u);
    EXPECT_EQ(glRecorder::totalCount(), 6u);
}

TEST(GlRecorder, CountOnlyModeStoresNothing) {
    glRecorder::reset();
    // Counts go on while nothing is stored; the texture upload counts as one call, giving 1001.
    glRecorder::setCountOnly(true);
    for (int i = 0; i < 1000; ++i) {
        glVertex3f(0, 0, 0);
    }
    const unsigned char image[4] = {1, 2, 3, 4};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, image);
    EXPECT_TRUE(glRecorder::calls().empty());
    EXPECT_EQ(glRecorder::count("glVertex3f"), 1000u);
    EXPECT_EQ(glRecorder::totalCount(), 1001u);
}

TEST(GlRecorder, KeepsTextureImageHandsOutNamesAndAnswersExtensions) {
    glRecorder::reset();
    const unsigned char image[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, image);
    EXPECT_EQ(glRecorder::calls().at(0).pixels, std::vector<unsigned char>(image, image + 8));

    GLuint names[2] = {};
    // Texture names are handed out from 1 after reset.
    glGenTextures(2, names);
    EXPECT_EQ(names[0], 1u);
    EXPECT_EQ(names[1], 2u);

    // After reset the extension string is empty, not null; only setExtensions(nullptr) makes
    // glGetString return null.
    EXPECT_STREQ(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "");
    glRecorder::setExtensions("GL_ARB_x WGL_EXT_swap_control");
    EXPECT_STREQ(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                 "GL_ARB_x WGL_EXT_swap_control");
    glRecorder::setExtensions(nullptr);
    EXPECT_EQ(glGetString(GL_EXTENSIONS), nullptr);
}
