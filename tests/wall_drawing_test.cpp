#include "track/wall_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/draw_state.h"
#include "support/gl_recorder.h"
#include "support/track_walls.h"
#include "track/track.h"
#include "track/track_map.h"

namespace {

struct Point {
    float x;
    float y;
};

GlCall vertex(Point p, float z) {
    return GlCall("glVertex3f", {p.x, p.y, z});
}

// A slab as the program is meant to draw it, from its four outline corners: white top face,
// then red sides along the + and - edges and the end faces at the first and second end.
std::vector<GlCall> slab(Point aMinus, Point aPlus, Point bMinus, Point bPlus,
                         bool mostlyVertical) {
    std::vector<GlCall> calls = {GlCall("glColor3f", {255, 255, 255})};
    const Point top[4] = {mostlyVertical ? aMinus : aPlus, mostlyVertical ? aPlus : aMinus,
                          mostlyVertical ? bPlus : bMinus, mostlyVertical ? bMinus : bPlus};
    for (Point p : top) {
        calls.push_back(vertex(p, -0.398f));
    }
    calls.push_back(GlCall("glColor3f", {255, 0, 0}));
    const Point sides[4][2] = {{aPlus, bPlus}, {aMinus, bMinus}, {aMinus, aPlus}, {bMinus, bPlus}};
    for (const auto& side : sides) {
        for (GlCall call : {vertex(side[0], -0.4f), vertex(side[1], -0.4f), vertex(side[1], -0.5f),
                            vertex(side[0], -0.5f)}) {
            calls.push_back(call);
        }
    }
    return calls;
}

std::vector<GlCall> drawn(float x1, float y1, float x2, float y2, bool overlay) {
    glRecorder::reset();
    overlayActive = overlay;
    drawWallSegment(x1, y1, x2, y2);
    overlayActive = false;
    return glRecorder::calls();
}

// The five quads of a slab, each as its sorted corners, sorted: equal for the same solid
// whatever the winding and order.
std::vector<std::vector<GlVertex>> quadSet(const std::vector<GlCall>& calls) {
    const std::vector<GlVertex> all = glRecorder::vertices(calls);
    std::vector<std::vector<GlVertex>> quads;
    for (std::size_t i = 0; i + 4 <= all.size(); i += 4) {
        std::vector<GlVertex> quad(all.begin() + i, all.begin() + i + 4);
        std::sort(quad.begin(), quad.end());
        quads.push_back(quad);
    }
    std::sort(quads.begin(), quads.end());
    return quads;
}

}  // namespace

TEST(WallDrawing, SlabCornersArePushedAlongOneAxis) {
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        Point aMinus, aPlus, bMinus, bPlus;
        bool mostlyVertical;
    };
    const Case cases[] = {
        {"horizontal", 0, 1, 2, 1, {0, 0.95f}, {0, 1.05f}, {2, 0.95f}, {2, 1.05f}, false},
        {"vertical", 1, 0, 1, 2, {0.95f, 0}, {1.05f, 0}, {0.95f, 2}, {1.05f, 2}, true},
        {"45 degrees counts as vertical",
         0,
         0,
         1,
         1,
         {-0.05f, 0},
         {0.05f, 0},
         {0.95f, 1},
         {1.05f, 1},
         true},
        {"shallow slope",
         -21,
         5,
         -18.375f,
         4,
         {-21, 4.95f},
         {-21, 5.05f},
         {-18.375f, 3.95f},
         {-18.375f, 4.05f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawn(c.x1, c.y1, c.x2, c.y2, false),
                  slab(c.aMinus, c.aPlus, c.bMinus, c.bPlus, c.mostlyVertical));
    }
}

TEST(WallDrawing, ReversedWallGivesTheSameSolidWoundTheOtherWay) {
    const std::vector<GlCall> forward = drawn(0, 1, 2, 1, false);
    const std::vector<GlCall> reversed = drawn(2, 1, 0, 1, false);
    EXPECT_NE(forward, reversed);
    EXPECT_EQ(quadSet(forward), quadSet(reversed));
    EXPECT_EQ(glRecorder::named("glColor3f", forward), glRecorder::named("glColor3f", reversed));
}

TEST(WallDrawing, MinimapStyleIsTwoVerticesAtZeroAndNoColour) {
    EXPECT_EQ(drawn(0.5f, -1.25f, 3, 7, true),
              (std::vector<GlCall>{GlCall("glVertex3f", {0.5, -1.25, 0}),
                                   GlCall("glVertex3f", {3, 7, 0})}));
}

// The track's walls from its arrays against each wall drawn in immediate mode: the same
// vertices with the same colours (as GL takes them) in the same order, in a few calls whatever the
// number of walls, also after a rebuild and for a list changed after the track was built.
TEST(WallDrawing, TrackDrawsEveryWallFromItsArraysInAFewCalls) {
    Track built;
    // Rebuilt from a map with one straight turned: as many walls, two of them elsewhere.
    Track rebuilt;
    TrackMap turned = builtInTrackMap();
    [&turned] {
        for (auto& row : turned.tiles) {
            for (char& tile : row) {
                if (tile == '-') {
                    tile = '|';
                    return;
                }
            }
        }
    }();
    rebuilt.draw();  // drawn once from the first map's walls
    rebuilt.rebuild(turned);
    ASSERT_EQ(rebuilt.walls.size(), built.walls.size());
    WallSet few({{0, 0, 2, 0}, {2, 0, 2, 3}});
    WallSet none;
    Track many;  // more vertices than one draw takes: drawn in pieces
    for (int i = 0; i < 1000; ++i) {
        many.addWall(-20.0f + i * 0.04f, 19.0f, -19.5f + i * 0.04f, 19.5f);
    }
    const struct {
        const char* name;
        const Track& track;
        std::size_t slabDraws;
        std::size_t lineDraws;
    } cases[] = {{"built", built, 1, 1},
                 {"rebuilt", rebuilt, 1, 1},
                 {"few", few.track, 1, 1},
                 {"none", none.track, 0, 0},
                 {"many", many, 3, 1}};
    for (const auto& c : cases) {
        for (bool overlay : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (overlay ? " lines" : " slabs"));
            glRecorder::reset();
            overlayActive = overlay;
            glColor3f(1, 1, 0);
            glBegin(overlay ? GL_LINES : GL_QUADS);
            for (const Wall* wall : c.track.walls) {
                wall->draw();
            }
            glEnd();
            const std::vector<GlDrawnVertex> expected = glRecorder::drawnVertices();

            glRecorder::reset();
            glColor3f(1, 1, 0);
            c.track.draw();
            overlayActive = false;
            const std::vector<GlDrawnVertex> drawn = glRecorder::drawnVertices();
            EXPECT_EQ(drawn.size(), expected.size());
            EXPECT_TRUE(drawn == expected);
            const std::size_t draws = overlay ? c.lineDraws : c.slabDraws;
            EXPECT_EQ(glRecorder::count("glDrawArrays"), draws);
            EXPECT_LE(glRecorder::totalCount(), 1 + 4 + 3 * draws);
            EXPECT_EQ(glRecorder::count("glEnableClientState"),
                      glRecorder::count("glDisableClientState"));
        }
    }
}
