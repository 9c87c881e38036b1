// Game pads on the SDL platform, with SDL's virtual pads on its display-less dummy driver:
// pads plugged in while the program runs drive the key table through the shell's frame-tick
// reading, and a pad pulled out with keys held lets go of them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/input/input_state.h"
#include "app/input/pad_polling.h"
#include "app/sdl/sdl_platform.h"

namespace {

class SdlPadsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        resetInput();
        tick();
        tick();
    }
    void TearDown() override { resetInput(); }

    // One frame tick as the program runs it: the events that came in are taken in, then the
    // pads are read into the key table. (A posted quit ends the wait for messages once every
    // event is in; with no window, none of them becomes a message. Without a window SDL also
    // hands pad presses on without asking for the focus, which the dummy driver never gives.)
    void tick() {
        platform.postQuitMessage(0);
        Message message;
        while (platform.getMessage(message)) {
        }
        PadSlots pads;
        platform.readPads(pads);
        endDrive = pollPads(pads, input) || endDrive;
    }

    // Plugs in a virtual pad with the standard layout; returns its device index.
    static int plugIn() {
        SDL_VirtualJoystickDesc description = {};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        return SDL_JoystickAttachVirtualEx(&description);
    }

    SdlPlatform platform;
    PadInput input;
    bool endDrive = false;
};

TEST_F(SdlPadsTest, APadPluggedInDrivesAndPulledOutLetsGoOfItsKeys) {
    const int device = plugIn();
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    tick();

    struct Case {
        const char* what;
        bool axis;
        int index;
        Sint16 value;
        Sint16 rest;
        int key;
    };
    const Case cases[] = {
        {"A", false, SDL_CONTROLLER_BUTTON_A, 1, 0, VK_UP},
        {"B", false, SDL_CONTROLLER_BUTTON_B, 1, 0, VK_DOWN},
        {"D-pad left", false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1, 0, VK_LEFT},
        {"D-pad right", false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, 0, VK_RIGHT},
        {"right shoulder from the first camera", false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1, 0,
         VK_F2},
        {"stick left", true, SDL_CONTROLLER_AXIS_LEFTX, -32768, 0, VK_LEFT},
        {"stick right", true, SDL_CONTROLLER_AXIS_LEFTX, 20000, 0, VK_RIGHT},
        // A virtual trigger's raw axis rests at its lowest value; 0 is half pulled.
        {"right trigger", true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, -32768, VK_UP},
        {"left trigger", true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, -32768, VK_DOWN},
    };
    for (const Case& c : cases) {
        auto set = [&](Sint16 value) {
            if (c.axis) {
                SDL_JoystickSetVirtualAxis(pad, c.index, value);
            } else {
                SDL_JoystickSetVirtualButton(pad, c.index, static_cast<Uint8>(value));
            }
            tick();
        };
        set(c.value);
        EXPECT_TRUE(keyStates[c.key]) << c.what;
        set(c.rest);
        EXPECT_FALSE(keyStates[c.key]) << c.what;
    }

    // A second pad steers while the first one accelerates; pulling out the first one, its
    // throttle still held, lets go of the throttle only.
    const int second = plugIn();
    SDL_Joystick* other = SDL_JoystickOpen(second);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(other, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    tick();
    EXPECT_TRUE(keyStates[VK_UP]);
    EXPECT_TRUE(keyStates[VK_LEFT]);

    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    tick();
    EXPECT_FALSE(keyStates[VK_UP]);
    EXPECT_TRUE(keyStates[VK_LEFT]);

    SDL_JoystickClose(other);
    SDL_JoystickDetachVirtual(SDL_NumJoysticks() - 1);
    tick();
    EXPECT_FALSE(keyStates[VK_LEFT]);
    EXPECT_FALSE(endDrive);
}

// Each pad keeps its slot while it stays; a pad that found every slot taken drives as soon
// as a pad goes. The pads are told apart by where each holds its stick.
TEST_F(SdlPadsTest, APadWaitingForASlotTakesTheOneFreedAndTheOthersStayPut) {
    const int count = padSlotCount + 1;
    std::vector<SDL_Joystick*> pads;
    std::vector<SDL_JoystickID> ids;
    for (int pad = 0; pad < count; ++pad) {
        const int device = plugIn();
        ASSERT_GE(device, 0) << SDL_GetError();
        pads.push_back(SDL_JoystickOpen(device));
        ASSERT_NE(pads.back(), nullptr) << SDL_GetError();
        ids.push_back(SDL_JoystickInstanceID(pads.back()));
        SDL_JoystickSetVirtualAxis(pads.back(), SDL_CONTROLLER_AXIS_LEFTX,
                                   static_cast<Sint16>(4000 * (pad + 1)));
        tick();
    }
    tick();
    auto stickIn = [&](int slot) {
        PadSlots slots;
        platform.readPads(slots);
        return slots[slot].connected ? slots[slot].leftStickX : -1.0f;
    };
    auto stickOf = [](int pad) {
        return stickFraction(static_cast<std::int16_t>(4000 * (pad + 1)));
    };
    for (int slot = 0; slot < padSlotCount; ++slot) {
        EXPECT_EQ(stickIn(slot), stickOf(slot)) << slot;
    }

    // The second pad goes: the last one takes its slot, and the rest keep theirs.
    SDL_JoystickClose(pads[1]);
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (SDL_JoystickGetDeviceInstanceID(device) == ids[1]) {
            ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
        }
    }
    tick();
    for (int slot = 0; slot < padSlotCount; ++slot) {
        EXPECT_EQ(stickIn(slot), stickOf(slot == 1 ? count - 1 : slot)) << slot;
    }

    for (int pad = 0; pad < count; ++pad) {
        if (pad != 1) {
            SDL_JoystickClose(pads[pad]);
        }
    }
    while (SDL_NumJoysticks() > 0) {
        SDL_JoystickDetachVirtual(0);
    }
    tick();
}

}  // namespace
