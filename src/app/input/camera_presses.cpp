#include "app/input/camera_presses.h"

#include "app/input/input_state.h"
#include "app/input/key_sources.h"
#include "app/input/pad_mapping.h"
#include "common/camera_mode.h"

namespace {

// Four presses go once round the cameras; more waiting than that are not kept.
constexpr int maxCameraPresses = 4;

}  // namespace

void pressNextCamera() {
    if (inputState.cameraPresses < maxCameraPresses) {
        ++inputState.cameraPresses;
    }
}

void forgetCameraPresses() {
    inputState.cameraPresses = 0;
    setCameraPressKeys(KeySet{});
}

void applyCameraPresses() {
    KeySet keys;
    if (inputState.cameraPresses > 0) {
        --inputState.cameraPresses;
        keys[static_cast<std::size_t>(cameraStepKey(cameraMode, 1))] = true;
    }
    setCameraPressKeys(keys);
}
