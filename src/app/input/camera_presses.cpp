#include "app/input/camera_presses.h"

#include "app/input/key_sources.h"
#include "app/input/pad_mapping.h"
#include "common/camera_mode.h"

namespace {

// Four presses go once round the cameras; more waiting than that are not kept.
constexpr int maxCameraPresses = 4;

int cameraPresses = 0;

}  // namespace

void pressNextCamera() {
    if (cameraPresses < maxCameraPresses) {
        ++cameraPresses;
    }
}

void forgetCameraPresses() {
    cameraPresses = 0;
    setCameraPressKeys(KeySet{});
}

void applyCameraPresses() {
    KeySet keys;
    if (cameraPresses > 0) {
        --cameraPresses;
        keys[static_cast<std::size_t>(cameraStepKey(cameraMode, 1))] = true;
    }
    setCameraPressKeys(keys);
}
