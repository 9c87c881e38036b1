// Whether two segments meet, decided exactly: the answer for points a hair from a line, where
// the cross product's six products cancel beyond a double's precision, and for segments that
// touch only at an end point, whichever order their ends and the segments are given in.
#include "track/segments_meet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

struct Point {
    float x;
    float y;
};

TEST(SegmentsMeet, ExactInEveryOrderOfEndsAndSegments) {
    const float big = 1048577.0f;              // 2^20 + 1
    const float hair = std::ldexp(1.0f, -20);  // 2^-20
    struct Case {
        const char* what;
        Point a, b, c, d;
        bool meet;
    };
    const Case cases[] = {
        // Along the line y = x, a hair above it at one end: the summed products cancel, and
        // only the exactly kept rounding errors tell the side.
        {"nearly along a segment, a hair apart",
         {0.0f, hair},
         {-big, -big},
         {-1.0f, -1.0f},
         {-1048576.0f, -1048576.0f},
         false},
        {"starting on a long segment, a hair off its far end's line",
         {big, -big},
         {-big, -big},
         {hair, -big},
         {-1.0f, hair},
         true},
        // Only the shared end point is common: each end is the other segment's last one.
        {"sharing only an end point", {1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, true},
        {"a float step short of the shared end",
         {1.0f, 0.0f},
         {std::nextafter(0.0f, 1.0f), 0.0f},
         {1.0f, 1.0f},
         {0.0f, 0.0f},
         false},
    };
    for (const Case& c : cases) {
        // The same two segments in all eight orders: either end first, either segment first.
        for (int order = 0; order < 8; ++order) {
            Point p = c.a, q = c.b, r = c.c, s = c.d;
            if (order & 1) {
                std::swap(p, q);
            }
            if (order & 2) {
                std::swap(r, s);
            }
            if (order & 4) {
                std::swap(p, r);
                std::swap(q, s);
            }
            EXPECT_EQ(segmentsMeet(p.x, p.y, q.x, q.y, r.x, r.y, s.x, s.y), c.meet)
                << c.what << ", order " << order;
        }
    }
}

}  // namespace
