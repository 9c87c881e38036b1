/*
 * Advances a phase that makes the ejection speed pulse and draws two random jitters. From these it
 * builds a particle just behind the car that carries most of the car's velocity and is thrown
 * backwards along the heading. drawExhaust emits that particle and draws all particles in one quad
 * batch.
 */
#include "scene/exhaust.h"

#include "common/draw_state.h"
#include "common/exact_trig.h"
#include "common/opengl.h"
#include "common/random_generator.h"
#include "scene/world.h"

float exhaustPhase = 0.0f;

namespace {
constexpr double inverseRandomMax = 0.00003051850947599719;  // 1 / 32767
constexpr float twoPi = 6.2831855f;
constexpr float phaseStep = 0.1f;
constexpr float baseSpeed = 0.003f;
constexpr float speedSwing = 0.002f;
constexpr float jitter = 0.003f;
constexpr float offsetBehind = 0.1f;
constexpr float carriedShare = 0.85f;
constexpr float rise = 0.1f;
constexpr float particleSize = 0.05f;
}  // namespace

double uniformRandom(float lower, float upper) {
    const double r = nextRandom();
    // r = 0 gives lower and r = 32767 gives upper; with 0 and 0.003, r = 16384 gives about 0.0015.
    return lower + r * inverseRandomMax * (static_cast<double>(upper) - lower);
}

// Every expression is evaluated in double from the stored values and rounded once on store.
ExhaustParticle nextExhaustParticle() {
    exhaustPhase = static_cast<float>(static_cast<double>(exhaustPhase) + phaseStep);
    // The step is 0.1, so one subtraction brings the phase back near zero.
    if (exhaustPhase > twoPi) {
        exhaustPhase = static_cast<float>(static_cast<double>(exhaustPhase) - twoPi);
    }
    // 0.003 + 0.002 sin(phase): between 0.001 and 0.005 a frame.
    const float speed =
        static_cast<float>(exactSin(static_cast<double>(exhaustPhase)) * speedSwing + baseSpeed);

    const double h = static_cast<float>(car.heading);  // the direction only needs a float
    const double r1 = uniformRandom(0.0f, jitter);
    // r1 is drawn before r2, and that order fixes which random draw feeds which axis.
    const float ejectX = static_cast<float>((r1 + speed) * exactCos(h));
    const double r2 = uniformRandom(0.0f, jitter);
    const float ejectY = static_cast<float>((r2 + speed) * exactSin(h));

    const double heading = car.heading;
    return {static_cast<float>(car.x - offsetBehind * exactCos(heading)),
            static_cast<float>(car.y - offsetBehind * exactSin(heading)),
            static_cast<float>(carriedShare * static_cast<double>(car.vx) - ejectX),
            static_cast<float>(carriedShare * static_cast<double>(car.vy) - ejectY)};
}

void drawExhaust() {
    const ExhaustParticle next = nextExhaustParticle();

    // With depth testing off the sprites never hide one another, and the additive blend set by
    // drawScene makes overlaps brighter.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textures[0]);

    particleSystem.emit(next.x, next.y, 0.0f, next.vx, next.vy, rise, particleSize);

    glBegin(GL_QUADS);
    particleSystem.updateAndDraw();
    glEnd();

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
