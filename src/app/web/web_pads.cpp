// Game pads in the page, through the browser's Gamepad API, sampled once per frame tick. Only
// pads the browser maps to its standard layout are used; the browser lists a pad once it has
// seen a button of it pressed. The first four places of the browser's list are the four slots.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/web/web_platform.h"

// The record the status is read into has room for 64 axes and 64 buttons, and the status
// call fills in as many as the pad lists: a pad listing more is passed over rather than
// written past the record's end.
constexpr int statusCapacity = 64;
EM_JS(int, padFitsStatusRecord, (int index, int capacity), {
    var pads = JSEvents.lastGamepadState;
    var pad = pads && pads[index];
    return pad && pad.axes && pad.buttons && pad.axes.length <= capacity &&
                   pad.buttons.length <= capacity
               ? 1
               : 0;
});

namespace {

// The standard layout's button and axis numbers.
struct ButtonIndex {
    PadButton pad;
    int index;
};
constexpr ButtonIndex standardButtons[] = {
    {PadA, 0},    {PadB, 1},         {PadLeftShoulder, 4}, {PadRightShoulder, 5},
    {PadBack, 8}, {PadDpadLeft, 14}, {PadDpadRight, 15},   {PadY, 3},
};
constexpr int leftTriggerButton = 6;
constexpr int rightTriggerButton = 7;
constexpr int leftStickXAxis = 0;

// A reading from the page as a float in [low, 1]; what is not a number counts as 0.
float clampedReading(double value, float low) {
    if (std::isnan(value)) {
        return 0.0f;
    }
    return static_cast<float>(std::clamp(value, static_cast<double>(low), 1.0));
}

PadState padStateFromStandard(const EmscriptenGamepadEvent& status) {
    PadState pad;
    pad.connected = true;
    const int buttons = std::clamp(status.numButtons, 0, statusCapacity);
    for (const ButtonIndex& pair : standardButtons) {
        pad.buttons[pair.pad] = pair.index < buttons && status.digitalButton[pair.index];
    }
    if (leftTriggerButton < buttons) {
        pad.leftTrigger = clampedReading(status.analogButton[leftTriggerButton], 0.0f);
    }
    if (rightTriggerButton < buttons) {
        pad.rightTrigger = clampedReading(status.analogButton[rightTriggerButton], 0.0f);
    }
    if (leftStickXAxis < std::clamp(status.numAxes, 0, statusCapacity)) {
        pad.leftStickX = clampedReading(status.axis[leftStickXAxis], -1.0f);
    }
    return pad;
}

}  // namespace

void WebPlatform::readPads(PadSlots& pads) {
    pads = PadSlots{};
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        return;  // a browser without the Gamepad API: the keyboard alone plays
    }
    const int count = std::min(emscripten_get_num_gamepads(), padSlotCount);
    for (int index = 0; index < count; ++index) {
        EmscriptenGamepadEvent status;
        if (!padFitsStatusRecord(index, statusCapacity) ||
            emscripten_get_gamepad_status(index, &status) != EMSCRIPTEN_RESULT_SUCCESS ||
            !status.connected || std::strcmp(status.mapping, "standard") != 0) {
            continue;
        }
        pads[index] = padStateFromStandard(status);
    }
}
