/*
 * Turns the held arrow keys into one car step's steering and throttle change, publishes the car's
 * motion after that step to the sound, and reads F1 to F4 into cameraMode. applyControls runs
 * these around drawing the car.
 */
#include "scene/controls.h"

#include "common/camera_mode.h"
#include "common/key_table.h"
#include "scene/world.h"
#include "sound/sound_channel.h"
#include "sound/sound_targets.h"

namespace {
constexpr double steeringStep = 0.05f;  // the float constant, widened
constexpr float brake = 0.01f;
constexpr float accelerate = 0.02f;
}  // namespace

double steeringIncrement() {
    if (keyStates[VK_RIGHT]) {
        return -steeringStep;
    }
    if (keyStates[VK_LEFT]) {
        return steeringStep;
    }
    return 0.0;
}

float throttleIncrement() {
    if (keyStates[VK_DOWN]) {
        return -brake;
    }
    if (keyStates[VK_UP]) {
        return accelerate;
    }
    return 0.0f;
}

void steerCar() {
    car.update(throttleIncrement(), steeringIncrement());
    publishSoundTick(motionSpeed(car.vx, car.vy), car.throttle, car.impactSpeed);
}

void applyControls() {
    steerCar();
    // The car is drawn after its step, so it shows its new pose, while the camera, placed earlier
    // in the frame, used the old one.
    car.draw();
    switchCamera();
}

void switchCamera() {
    // Tested in order, so the last held key of F1..F4 wins.
    if (keyStates[VK_F1]) {
        cameraMode = Follow;
    }
    if (keyStates[VK_F2]) {
        cameraMode = Chase;
    }
    if (keyStates[VK_F3]) {
        cameraMode = Overview;
    }
    if (keyStates[VK_F4]) {
        cameraMode = HeadingUp;
    }
}
