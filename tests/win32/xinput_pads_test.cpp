// The Windows program's pads with a stand-in for the XInput DLL: the three DLLs tried in
// order and none at all, pads that connect and disconnect, what a pad's record becomes, and
// how often empty slots are asked about.
#include "app/win32/xinput_pads.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t deviceNotConnected = 1167;

class FakeXInputLibrary : public XInputLibrary {
  public:
    std::set<std::string> present;  // DLL names that load
    XInputState states[xinputUserCount];
    bool connected[xinputUserCount] = {};

    std::vector<std::string> tried;
    int getStateCalls = 0;

    bool load(const char* name) override {
        tried.push_back(name);
        return present.count(name) != 0;
    }
    std::uint32_t getState(std::uint32_t user, XInputState& state) override {
        ++getStateCalls;
        if (user >= xinputUserCount || !connected[user]) {
            return deviceNotConnected;
        }
        state = states[user];
        return xinputSuccess;
    }
};

int connectedCount(const PadSlots& pads) {
    int count = 0;
    for (const PadState& pad : pads) {
        count += pad.connected;
    }
    return count;
}

TEST(XInputPads, TheThreeLibrariesAreTriedInOrderOnceAndNoneMeansNoPads) {
    const std::vector<std::string> allThree = {"xinput1_4.dll", "xinput1_3.dll", "xinput9_1_0.dll"};
    struct Case {
        std::set<std::string> present;
        std::vector<std::string> tried;
    };
    const Case cases[] = {
        {{}, allThree},
        {{"xinput9_1_0.dll"}, allThree},
        {{"xinput1_3.dll", "xinput9_1_0.dll"}, {"xinput1_4.dll", "xinput1_3.dll"}},
        {{"xinput1_4.dll", "xinput1_3.dll"}, {"xinput1_4.dll"}},
    };
    for (const Case& c : cases) {
        FakeXInputLibrary library;
        library.present = c.present;
        library.connected[0] = true;
        XInputPads pads(library);
        PadSlots slots;
        for (int tick = 0; tick < 3; ++tick) {
            pads.read(slots);
        }
        EXPECT_EQ(library.tried, c.tried);
        EXPECT_EQ(connectedCount(slots), c.present.empty() ? 0 : 1);
        if (c.present.empty()) {
            EXPECT_EQ(library.getStateCalls, 0);
        }
    }
}

TEST(XInputPads, PadsThatConnectAreSeenSoonAndOnesThatGoAreDroppedAtOnce) {
    FakeXInputLibrary library;
    library.present = {"xinput1_4.dll"};
    library.connected[0] = true;
    library.states[0].gamepad.buttons = xinputButtonA;
    XInputPads pads(library);
    PadSlots slots;
    pads.read(slots);
    EXPECT_TRUE(slots[0].connected);
    EXPECT_TRUE(slots[0].buttons[PadA]);

    // Plugged into slot 3 after the first look: seen within one interval of reads.
    library.connected[3] = true;
    library.states[3].gamepad.buttons = xinputButtonB;
    int reads = 0;
    do {
        pads.read(slots);
        ++reads;
    } while (!slots[3].connected && reads <= XInputPads::emptySlotReadInterval);
    EXPECT_LE(reads, XInputPads::emptySlotReadInterval);
    EXPECT_TRUE(slots[3].buttons[PadB]);
    EXPECT_TRUE(slots[0].connected);

    // Pulled out: gone from the very next read.
    library.connected[0] = false;
    pads.read(slots);
    EXPECT_FALSE(slots[0].connected);
    EXPECT_FALSE(slots[0].buttons[PadA]);
    EXPECT_TRUE(slots[3].connected);

    // With one pad left, a long run asks about the three empty slots once an interval.
    library.getStateCalls = 0;
    const int intervals = 10;
    for (int tick = 0; tick < intervals * XInputPads::emptySlotReadInterval; ++tick) {
        pads.read(slots);
    }
    EXPECT_EQ(library.getStateCalls, intervals * (XInputPads::emptySlotReadInterval + 3));
}

TEST(XInputPads, ARecordBecomesTheStandardPadState) {
    XInputGamepad gamepad;
    gamepad.buttons = xinputButtonBack | xinputButtonLeftShoulder | xinputButtonRightShoulder |
                      xinputButtonDpadLeft | xinputButtonDpadRight;
    gamepad.leftTrigger = 255;
    gamepad.rightTrigger = 51;
    gamepad.thumbLeftX = -32768;
    gamepad.thumbLeftY = 32767;  // the other axes play no part
    gamepad.thumbRightX = 32767;
    PadState pad = padStateFromXInput(gamepad);
    EXPECT_TRUE(pad.connected);
    EXPECT_FALSE(pad.buttons[PadA]);
    EXPECT_FALSE(pad.buttons[PadB]);
    for (const PadButton button :
         {PadBack, PadLeftShoulder, PadRightShoulder, PadDpadLeft, PadDpadRight}) {
        EXPECT_TRUE(pad.buttons[button]) << button;
    }
    EXPECT_EQ(pad.leftTrigger, 1.0f);
    EXPECT_EQ(pad.rightTrigger, 0.2f);
    EXPECT_EQ(pad.leftStickX, -1.0f);

    // Y, the sound's button, alone.
    gamepad = XInputGamepad{};
    gamepad.buttons = 0x8000;
    pad = padStateFromXInput(gamepad);
    for (int button = 0; button < padButtonCount; ++button) {
        EXPECT_EQ(pad.buttons[button], button == PadY) << button;
    }

    // Buttons the game does not use hold nothing.
    gamepad = XInputGamepad{};
    gamepad.buttons = 0x0001 | 0x0002 | 0x0010 | 0x0040 | 0x0080 | 0x4000;
    pad = padStateFromXInput(gamepad);
    for (const bool held : pad.buttons) {
        EXPECT_FALSE(held);
    }
}

}  // namespace
