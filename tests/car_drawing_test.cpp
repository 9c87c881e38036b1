/*
 * Checks drawCar's recorded GL stream: the exact calls for the car model, the model's shape
 * regardless of call order, Car::draw at its own position and heading, and the pulsing overlay
 * marker. Without the overlay, the stream pushes a matrix, translates to the position, rotates
 * about z by the heading in degrees, emits a quad block and a triangle block, then pops. With
 * overlayActive set, only a green square is drawn. Its size comes from the shared globals
 * markerSize and markerStep, which each drawing advances, so the fixture resets them, the flag and
 * the recorder.
 */
#include "car/car_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "car/car.h"
#include "common/draw_state.h"
#include "scene/world.h"
#include "support/gl_recorder.h"

namespace {

GlCall colour(double r, double g, double b) {
    return GlCall("glColor3ub", {r, g, b});
}

GlCall vertex(float x, float y, float z) {
    return GlCall("glVertex3f", {x, y, z});
}

// The model's corners: rear plane x = -0.05, pods' inner edges at +-0.016666666, the pods'
// apexes at the nose, the wedge's apex at the centre.
constexpr float rear = -0.05f, edge = 0.05f, inner = 0.016666666f;
const GlCall podLeftApex = vertex(0.05f, 0.033333333f, -0.425f);
const GlCall podRightApex = vertex(0.05f, -0.033333333f, -0.425f);
const GlCall wedgeApex = vertex(0, 0, -0.44f);

GlCall back(float y, float z) {
    return vertex(rear, y, z);
}

// Each run of four back() corners is one face lying in the rear plane x = rear, so the colour only
// changes between faces.
const std::vector<GlCall> quadBlock = {
    colour(255, 225, 0),  // pods' rear faces
    back(edge, -0.45f),  back(inner, -0.45f),  back(inner, -0.4f),   back(edge, -0.4f),
    back(-edge, -0.45f), back(-inner, -0.45f), back(-inner, -0.4f),  back(-edge, -0.4f),
    colour(255, 128, 0),  // the wedge's rear band
    back(edge, -0.44f),  back(-edge, -0.44f),  back(-edge, -0.415f), back(edge, -0.415f)};

// Every triangle pairs one apex with two rear-plane corners, so each face runs from a nose point
// back to the rear plane.
const std::vector<GlCall> triangleBlock = {
    colour(0, 255, 255),  // wedge: upper and lower face
    wedgeApex,
    back(-edge, -0.415f),
    back(edge, -0.415f),
    wedgeApex,
    back(-edge, -0.44f),
    back(edge, -0.44f),
    colour(16, 208, 224),  // pods: lower and upper faces
    podLeftApex,
    back(edge, -0.45f),
    back(inner, -0.45f),
    podLeftApex,
    back(edge, -0.4f),
    back(inner, -0.4f),
    podRightApex,
    back(-edge, -0.45f),
    back(-inner, -0.45f),
    podRightApex,
    back(-edge, -0.4f),
    back(-inner, -0.4f),
    colour(16, 224, 208),  // wedge sides, then pods' outer and inner faces
    wedgeApex,
    back(-edge, -0.44f),
    back(-edge, -0.415f),
    wedgeApex,
    back(edge, -0.44f),
    back(edge, -0.415f),
    podLeftApex,
    back(edge, -0.4f),
    back(edge, -0.45f),
    podLeftApex,
    back(inner, -0.45f),
    back(inner, -0.4f),
    podRightApex,
    back(-edge, -0.45f),
    back(-edge, -0.4f),
    podRightApex,
    back(-inner, -0.45f),
    back(-inner, -0.4f)};

// Degrees are passed separately so each test states the conversion itself, e.g. heading 3.0 rad
// gives 3 * 180 / pi, about 171.887.
std::vector<GlCall> model(float x, float y, double degrees) {
    std::vector<GlCall> calls = {GlCall("glPushMatrix", {}), GlCall("glTranslatef", {x, y, 0}),
                                 GlCall("glRotatef", {degrees, 0, 0, 1}),
                                 GlCall("glBegin", {GL_QUADS})};
    calls.insert(calls.end(), quadBlock.begin(), quadBlock.end());
    calls.push_back(GlCall("glEnd", {}));
    calls.push_back(GlCall("glBegin", {GL_TRIANGLES}));
    calls.insert(calls.end(), triangleBlock.begin(), triangleBlock.end());
    calls.push_back(GlCall("glEnd", {}));
    calls.push_back(GlCall("glPopMatrix", {}));
    return calls;
}

class CarDrawing : public ::testing::Test {
  protected:
    // 3.0 and 0.3 are the start of the marker cycle, restored so one test's drawings cannot shift
    // the next test's sizes.
    void SetUp() override {
        markerSize = 3.0f;
        markerStep = 0.3f;
        overlayActive = false;
        glRecorder::reset();
    }
    // Clearing the flag keeps the overlay from leaking into suites that expect the plain model.
    void TearDown() override { overlayActive = false; }
};

}  // namespace

TEST_F(CarDrawing, ModelIsTurnedToTheHeadingInDegrees) {
    const double twoPi = 2 * 3.14159265358979323846;
    const struct {
        float heading;
        double degrees;
    } cases[] = {{0.0f, 0.0}, {1.5707964f, 90.0}, {float(twoPi), 360.0}, {3.0f, 171.88734f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        glRecorder::reset();
        drawCar(1.5f, -2.25f, c.heading);
        EXPECT_EQ(glRecorder::calls(), model(1.5f, -2.25f, c.degrees));
    }
    // Drawing without the overlay must leave the marker state untouched.
    EXPECT_EQ(markerSize, 3.0f);
    EXPECT_EQ(markerStep, 0.3f);
}

// The shape, whatever the order of the stream: every corner between heights -0.45 and -0.4,
// every face mirrored across y = 0, and a body that is widest at its rear plane and tapers
// to its nose along +x (the heading's direction once rotated).
TEST_F(CarDrawing, ModelIsAMirroredBodyTaperingToItsNoseAlongPlusX) {
    drawCar(0.0f, 0.0f, 0.0f);
    std::vector<GlVertex> everyCorner;
    for (const GlBlock& block : glRecorder::blocks()) {
        // The block's mode fixes how many consecutive vertices make one face.
        const std::size_t corners = block.mode == GL_QUADS ? 4 : 3;
        const std::vector<GlVertex> blockCorners = glRecorder::vertices(block.calls);
        ASSERT_EQ(blockCorners.size() % corners, 0u);
        std::multiset<std::vector<GlVertex>> faces, mirroredFaces;
        for (std::size_t first = 0; first < blockCorners.size(); first += corners) {
            std::vector<GlVertex> face(blockCorners.begin() + first,
                                       blockCorners.begin() + first + corners);
            std::vector<GlVertex> mirrored = face;
            for (GlVertex& corner : mirrored) {
                // Only y is negated, and both lists are sorted, so corner order within a face does
                // not matter; the multisets match only if every face's mirror occurs equally
                // often.
                corner[1] = -corner[1];
            }
            std::sort(face.begin(), face.end());
            std::sort(mirrored.begin(), mirrored.end());
            faces.insert(face);
            mirroredFaces.insert(mirrored);
        }
        EXPECT_EQ(faces, mirroredFaces) << "block of mode " << block.mode;
        everyCorner.insert(everyCorner.end(), blockCorners.begin(), blockCorners.end());
    }
    ASSERT_FALSE(everyCorner.empty());

    // Seeding both extremes with a real corner avoids assuming any sign for x.
    double rearX = everyCorner[0][0], noseX = everyCorner[0][0];
    for (const GlVertex& corner : everyCorner) {
        EXPECT_GE(corner[2], double(-0.45f));
        EXPECT_LE(corner[2], double(-0.4f));
        rearX = std::min(rearX, corner[0]);
        noseX = std::max(noseX, corner[0]);
    }
    EXPECT_LT(rearX, 0.0);
    EXPECT_GT(noseX, 0.0);
    double rearHalfWidth = 0.0, noseHalfWidth = 0.0;
    for (const GlVertex& corner : everyCorner) {
        // Exact equality is fine here because rearX and noseX are copies of corner values. For the
        // model, the rear at -0.05 has half width 0.05 and the nose at 0.05 has 0.0333.
        if (corner[0] == rearX) {
            rearHalfWidth = std::max(rearHalfWidth, std::fabs(corner[1]));
        }
        if (corner[0] == noseX) {
            noseHalfWidth = std::max(noseHalfWidth, std::fabs(corner[1]));
        }
    }
    EXPECT_LT(noseHalfWidth, rearHalfWidth);
}

TEST_F(CarDrawing, CarDrawsItselfAtItsPositionAndHeading) {
    // Heading pi/2 as a float should come out as the same 90-degree stream drawCar produces.
    Car start(1.35f, -1.0f, 1.5707964f, track);
    start.draw();
    EXPECT_EQ(glRecorder::calls(), model(1.35f, -1.0f, 90.0));
}

TEST_F(CarDrawing, FirstMarkerIsAGreenSquareOfHalfSideZeroPointThree) {
    overlayActive = true;
    drawCar(4, -5, 1.0f);
    // The half side is markerSize / 10 before the step: 3.0 gives 0.3, and the size then moves to
    // 3.0 + 0.3 = 3.3.
    const float h = 0.3f;
    EXPECT_EQ(
        glRecorder::calls(),
        (std::vector<GlCall>{GlCall("glPushMatrix", {}), GlCall("glTranslatef", {4, -5, 0}),
                             GlCall("glColor3f", {0, 255, 0}), GlCall("glBegin", {GL_QUADS}),
                             vertex(-h, h, 0), vertex(h, h, 0), vertex(h, -h, 0), vertex(-h, -h, 0),
                             GlCall("glEnd", {}), GlCall("glPopMatrix", {})}));
    EXPECT_EQ(markerSize, 3.3f);
}

// The size swings 3.0 -> 9.0 -> 3.0 in exactly 40 drawings, forever: the lower turn happens
// on a sum just below 3.0 whose rounding is 3.0, so testing the rounded size would miss it and
// draw a 0.27 square.
TEST_F(CarDrawing, MarkerPulsesInACycleOfFortyWithoutDrift) {
    overlayActive = true;
    std::vector<float> halves;
    for (int call = 0; call < 400; ++call) {
        glRecorder::reset();
        drawCar(0, 0, 0);
        // The second corner is (h, h, 0), so its x is the half side.
        halves.push_back(float(glRecorder::vertices().at(1)[0]));
    }
    EXPECT_NEAR(halves[0], 0.3f, 1e-6);
    EXPECT_NEAR(halves[1], 0.33f, 1e-6);
    EXPECT_NEAR(halves[20], 0.9f, 1e-6);
    EXPECT_NEAR(halves[21], 0.87f, 1e-6);
    EXPECT_NEAR(halves[39], 0.33f, 1e-6);
    // Drawings 1 to 20 grow by 0.03 each, from 0.3 to 0.9. Drawings 21 to 39 shrink back to 0.33,
    // and drawing 40 starts over at 0.3.
    for (int call = 1; call < 40; ++call) {
        EXPECT_EQ(halves[call] > halves[call - 1], call <= 20) << call;
    }
    // Bit-exact repetition over ten cycles shows no float error builds up from drawing to drawing.
    for (std::size_t call = 40; call < halves.size(); ++call) {
        ASSERT_EQ(halves[call], halves[call - 40]) << call;
    }
    // A minimum of exactly 0.3 shows the 0.27 square never appears.
    EXPECT_EQ(*std::min_element(halves.begin(), halves.end()), 0.3f);
    EXPECT_EQ(markerSize, 3.0f);
    EXPECT_EQ(markerStep, 0.3f);
}
