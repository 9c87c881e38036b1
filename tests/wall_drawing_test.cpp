#include "track/wall_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/draw_state.h"
#include "support/gl_recorder.h"
#include "support/track_walls.h"
#include "track/track.h"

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

TEST(WallDrawing, TrackDrawsEveryWallInOrderAndNothingWhenEmpty) {
    Track track;
    ASSERT_EQ(track.walls.size(), 756u);
    glRecorder::reset();
    overlayActive = true;
    track.draw();
    overlayActive = false;
    const std::vector<GlVertex> ends = glRecorder::vertices();
    ASSERT_EQ(glRecorder::calls().size(), 2 * track.walls.size());
    for (std::size_t i = 0; i < track.walls.size(); ++i) {
        const Wall& wall = *track.walls[i];
        EXPECT_EQ(ends[2 * i], (GlVertex{wall.x1, wall.y1, 0}));
        EXPECT_EQ(ends[2 * i + 1], (GlVertex{wall.x2, wall.y2, 0}));
    }

    glRecorder::reset();
    track.draw();
    EXPECT_EQ(glRecorder::count("glVertex3f"), 20 * track.walls.size());
    EXPECT_EQ(glRecorder::count("glColor3f"), 2 * track.walls.size());

    removeAllWalls(track);
    glRecorder::reset();
    track.draw();
    EXPECT_EQ(glRecorder::totalCount(), 0u);
}
