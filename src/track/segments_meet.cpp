#include "track/segments_meet.h"

#include <cmath>
#include <initializer_list>

namespace {

struct Point {
    float x;
    float y;
};

// The exact sum a + b as the rounded sum and its rounding error.
void twoSum(double a, double b, double& sum, double& error) {
    sum = a + b;
    const double bPart = sum - a;
    error = (a - (sum - bPart)) + (b - bPart);
}

// The sign (-1, 0 or 1) of (b - a) x (c - a), exactly. Multiplied out, the cross product is
// six products of two floats, each exact in double; they are summed into an expansion of
// non-overlapping doubles whose largest nonzero part carries the sign.
int orientation(Point a, Point b, Point c) {
    const double terms[6] = {
        static_cast<double>(b.x) * c.y,  -static_cast<double>(b.x) * a.y,
        -static_cast<double>(a.x) * c.y, -static_cast<double>(b.y) * c.x,
        static_cast<double>(b.y) * a.x,  static_cast<double>(a.y) * c.x,
    };
    double expansion[6];
    int parts = 0;
    for (double term : terms) {
        double carry = term;
        for (int i = 0; i < parts; ++i) {
            twoSum(carry, expansion[i], carry, expansion[i]);
        }
        expansion[parts++] = carry;
    }
    for (int i = parts - 1; i >= 0; --i) {
        if (expansion[i] != 0.0) {
            return expansion[i] > 0.0 ? 1 : -1;
        }
    }
    return 0;
}

bool within(float a, float b, float value) {
    return (a <= value && value <= b) || (b <= value && value <= a);
}

// For p collinear with the segment a-b: whether p lies on it.
bool onSegment(Point a, Point b, Point p) {
    return within(a.x, b.x, p.x) && within(a.y, b.y, p.y);
}

}  // namespace

bool segmentsMeet(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
    for (float value : {ax, ay, bx, by, cx, cy, dx, dy}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    // Segments whose bounding boxes are apart cannot meet: most pairs end here.
    if (std::fmax(ax, bx) < std::fmin(cx, dx) || std::fmax(cx, dx) < std::fmin(ax, bx) ||
        std::fmax(ay, by) < std::fmin(cy, dy) || std::fmax(cy, dy) < std::fmin(ay, by)) {
        return false;
    }
    const Point a{ax, ay};
    const Point b{bx, by};
    const Point c{cx, cy};
    const Point d{dx, dy};
    const int c1 = orientation(a, b, c);
    const int d1 = orientation(a, b, d);
    const int a2 = orientation(c, d, a);
    const int b2 = orientation(c, d, b);
    if (c1 * d1 < 0 && a2 * b2 < 0) {
        return true;  // a proper crossing
    }
    return (c1 == 0 && onSegment(a, b, c)) || (d1 == 0 && onSegment(a, b, d)) ||
           (a2 == 0 && onSegment(c, d, a)) || (b2 == 0 && onSegment(c, d, b));
}
