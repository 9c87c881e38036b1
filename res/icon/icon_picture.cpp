/*
 * Turns one picture, kept as plain data, into pixels or SVG. sampleAt gives the colour and
 * coverage of one point in canvas units: off the rounded floor it is transparent, on it the floor
 * colour plus each glow, with every shape then blended over in list order. iconPixels averages 64
 * such points a pixel into straight-alpha RGBA. iconSvg writes the same floor, glows and shapes as
 * elements, so both outputs come from one description.
 */
#include "icon_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double canvas = 256.0;

struct Point {
    double x, y;
};

struct Colour {
    int red, green, blue;
};

// The floor: a square with rounded corners. Everything else lies within it.
constexpr double floorMin = 8.0;
constexpr double floorMax = 248.0;
constexpr double floorRadius = 28.0;
constexpr Colour floorColour = {0, 0, 77};  // the game's floor, 0.3 blue

// Flat shapes painted over the floor in this order, with their opacity.
struct Shape {
    Colour colour;
    double opacity;
    std::vector<Point> outline;
};

// The exhaust glows are added to what lies below, as the game blends its particles: the
// particle colour times a linear fall-off from the middle to the rim.
struct Glow {
    Point centre;
    double radius, strength;
};
constexpr Colour glowColour = {255, 230, 51};

// The car model from above, nose up: the model's forward axis runs up the icon and its left
// axis to the left, 1150 icon units to a world unit, the middle at (128, 108).
Point car(double forward, double left) {
    // Forward moves up and left moves towards smaller x. For example the rear corner car(-0.05,
    // 0.05) is (128 - 57.5, 108 + 57.5) = (70.5, 165.5), and car(0, 0) is the nose at (128, 108).
    return {128.0 - left * 1150.0, 108.0 - forward * 1150.0};
}

Point shifted(Point p, double by) {
    return {p.x + by, p.y + by};
}

std::vector<Shape> shapes() {
    constexpr double rear = -0.05;
    constexpr double side = 0.05;
    constexpr double podInner = 0.016666666;
    constexpr double podTip = 0.033333333;
    const std::vector<Point> wedge = {car(rear, side), car(0.0, 0.0), car(rear, -side)};
    const std::vector<Point> leftPod = {car(rear, side), car(side, podTip), car(rear, podInner)};
    const std::vector<Point> rightPod = {car(rear, -podInner), car(side, -podTip),
                                         car(rear, -side)};
    // Each wall is a white rectangle with a narrower red one over it, which leaves a white strip
    // on the track side.
    std::vector<Shape> list = {
        // the walls: white sides towards the track, red tops
        {{255, 255, 255}, 1.0, {{40, 8}, {62, 8}, {62, 248}, {40, 248}}},
        {{255, 0, 0}, 1.0, {{40, 8}, {56, 8}, {56, 248}, {40, 248}}},
        {{255, 255, 255}, 1.0, {{194, 8}, {216, 8}, {216, 248}, {194, 248}}},
        {{255, 0, 0}, 1.0, {{200, 8}, {216, 8}, {216, 248}, {200, 248}}},
    };
    // The car's shadow, then the car: the centre wedge under the two side pods.
    for (const std::vector<Point>* part : {&wedge, &leftPod, &rightPod}) {
        // The shadows are pushed before any car part so the car paints over them; at opacity 0.55
        // the floor keeps 45% of its colour beneath them.
        std::vector<Point> shadow;
        for (Point p : *part) {
            shadow.push_back(shifted(p, 7.0));
        }
        list.push_back({{0, 0, 0}, 0.55, shadow});
    }
    list.push_back({{0, 255, 255}, 1.0, wedge});
    list.push_back({{16, 208, 224}, 1.0, leftPod});
    list.push_back({{16, 208, 224}, 1.0, rightPod});
    // the rear band across the back of the car
    list.push_back({{255, 128, 0},
                    1.0,
                    {car(rear, side),
                     car(rear, -side),
                     {car(rear, -side).x, car(rear, -side).y + 9.0},
                     {car(rear, side).x, car(rear, side).y + 9.0}}});
    return list;
}

const std::vector<Glow> glows = {
    {{128.0, 194.0}, 24.0, 0.95},
    {{128.0, 216.0}, 18.0, 0.7},
    {{128.0, 233.0}, 12.0, 0.45},
};

bool insideFloor(Point p) {
    const double middle = (floorMin + floorMax) / 2.0;
    // A point is inside when it lies within floorRadius of the inner square, which has half-width
    // straight (92) about the middle (128). For (10, 10), dx = dy = 118 - 92 = 26 and 26² + 26² =
    // 1352 > 784, so that corner is cut away.
    const double straight = (floorMax - floorMin) / 2.0 - floorRadius;
    const double dx = std::max(std::fabs(p.x - middle) - straight, 0.0);
    const double dy = std::max(std::fabs(p.y - middle) - straight, 0.0);
    return dx * dx + dy * dy <= floorRadius * floorRadius;
}

// Even-odd rule: a point is inside when a ray to its right crosses the outline an odd
// number of times.
bool insideOutline(Point p, const std::vector<Point>& outline) {
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge from the last point to the
    // first is tested too.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Point a = outline[i];
        const Point b = outline[j];
        // The division only runs when the edge straddles p.y, so a.y and b.y differ and it never
        // divides by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

struct Sample {
    double red = 0, green = 0, blue = 0, alpha = 0;
};

Sample sampleAt(Point p, const std::vector<Shape>& list) {
    Sample s;
    if (!insideFloor(p)) {
        return s;
    }
    s = {double(floorColour.red), double(floorColour.green), double(floorColour.blue), 1.0};
    for (const Glow& glow : glows) {
        const double dx = p.x - glow.centre.x;
        const double dy = p.y - glow.centre.y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (distance < glow.radius) {
            // The fall-off is linear from full strength at the centre to nothing at the radius,
            // added and capped at 255. At the first glow's centre, red becomes 255 × 0.95 = 242.25
            // and blue 77 + 51 × 0.95 = 125.45.
            const double amount = glow.strength * (1.0 - distance / glow.radius);
            s.red = std::min(255.0, s.red + glowColour.red * amount);
            s.green = std::min(255.0, s.green + glowColour.green * amount);
            s.blue = std::min(255.0, s.blue + glowColour.blue * amount);
        }
    }
    // Glows come first, so walls, car and shadows cover the glow rather than being lit by it.
    for (const Shape& shape : list) {
        if (insideOutline(p, shape.outline)) {
            const double keep = 1.0 - shape.opacity;
            s.red = s.red * keep + shape.colour.red * shape.opacity;
            s.green = s.green * keep + shape.colour.green * shape.opacity;
            s.blue = s.blue * keep + shape.colour.blue * shape.opacity;
        }
    }
    return s;
}

std::uint8_t toByte(double value) {
    // Rounds half up and clamps to 0..255 before the cast.
    return static_cast<std::uint8_t>(std::clamp(std::floor(value + 0.5), 0.0, 255.0));
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string shown = text;
    // Trailing zeros, then a bare point, are dropped: 0.70 gives "0.7" and 240.00 gives "240".
    while (shown.back() == '0') {
        shown.pop_back();
    }
    if (shown.back() == '.') {
        shown.pop_back();
    }
    return shown;
}

std::string rgb(Colour c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

}  // namespace

std::vector<std::uint8_t> iconPixels(int size) {
    constexpr int grid = 8;
    const std::vector<Shape> list = shapes();
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * size * 4);
    // This is canvas units a pixel: at size 16 it is 16, and pixel (0, 0) is sampled at 1, 3, ...,
    // 15 on each axis.
    const double scale = canvas / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Sample sum;  // colours weighted by their alpha
            for (int j = 0; j < grid; ++j) {
                for (int i = 0; i < grid; ++i) {
                    const Point p = {(x + (i + 0.5) / grid) * scale,
                                     (y + (j + 0.5) / grid) * scale};
                    const Sample s = sampleAt(p, list);
                    // Weighting by alpha lets off-floor samples, which are black with alpha 0,
                    // lower only the coverage and not the colour.
                    sum.red += s.red * s.alpha;
                    sum.green += s.green * s.alpha;
                    sum.blue += s.blue * s.alpha;
                    sum.alpha += s.alpha;
                }
            }
            // No sample fell on the floor: the pixel is transparent, and the divisions below are
            // skipped.
            if (sum.alpha == 0.0) {
                pixels.insert(pixels.end(), {0, 0, 0, 0});
                continue;
            }
            // Dividing by the alpha sum gives straight colour. Alpha is the floor's share of the
            // samples, so 16 of 64 gives 63.75, stored as 64.
            pixels.push_back(toByte(sum.red / sum.alpha));
            pixels.push_back(toByte(sum.green / sum.alpha));
            pixels.push_back(toByte(sum.blue / sum.alpha));
            pixels.push_back(toByte(255.0 * sum.alpha / (grid * grid)));
        }
    }
    return pixels;
}

std::string iconSvg() {
    const double side = floorMax - floorMin;
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n<defs>\n";
    for (std::size_t i = 0; i < glows.size(); ++i) {
        // Each glow becomes a radial gradient from the glow colour at its strength as opacity in
        // the middle to transparent at the rim.
        svg += "<radialGradient id=\"glow" + std::to_string(i) + "\"><stop offset=\"0\" " +
               "stop-color=\"" + rgb(glowColour) + "\" stop-opacity=\"" +
               number(glows[i].strength) + "\"/><stop offset=\"1\" stop-color=\"" +
               rgb(glowColour) + "\" stop-opacity=\"0\"/></radialGradient>\n";
    }
    // rx gives the same corner radius that insideFloor uses.
    svg += "</defs>\n<rect x=\"" + number(floorMin) + "\" y=\"" + number(floorMin) + "\" width=\"" +
           number(side) + "\" height=\"" + number(side) + "\" rx=\"" + number(floorRadius) +
           "\" fill=\"" + rgb(floorColour) + "\"/>\n";
    for (std::size_t i = 0; i < glows.size(); ++i) {
        svg += "<circle cx=\"" + number(glows[i].centre.x) + "\" cy=\"" +
               number(glows[i].centre.y) + "\" r=\"" + number(glows[i].radius) +
               "\" fill=\"url(#glow" + std::to_string(i) + ")\"/>\n";
    }
    // The polygons are written in list order, so each paints over the earlier ones as in sampleAt.
    for (const Shape& shape : shapes()) {
        svg += "<polygon points=\"";
        for (std::size_t i = 0; i < shape.outline.size(); ++i) {
            svg +=
                (i > 0 ? " " : "") + number(shape.outline[i].x) + "," + number(shape.outline[i].y);
        }
        svg += "\" fill=\"" + rgb(shape.colour) + "\"";
        // Only shapes below full opacity, the shadows here, get a fill-opacity.
        if (shape.opacity < 1.0) {
            svg += " fill-opacity=\"" + number(shape.opacity) + "\"";
        }
        svg += "/>\n";
    }
    svg += "</svg>\n";
    return svg;
}
