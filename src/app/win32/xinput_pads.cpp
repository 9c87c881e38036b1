/*
 * Turns XInput's gamepad records into the program's pad states and reads up to four pads once per
 * frame tick. read() looks for an XInput DLL only on its first call, keeps which slots answered as
 * connected, and asks empty slots again only every emptySlotReadInterval reads.
 */
#include "app/win32/xinput_pads.h"

namespace {

struct ButtonBit {
    PadButton pad;
    std::uint16_t bit;
};

// Only these eight buttons are mapped; other XInput bits are ignored.
constexpr ButtonBit buttonBits[] = {
    {PadA, xinputButtonA},
    {PadB, xinputButtonB},
    {PadBack, xinputButtonBack},
    {PadLeftShoulder, xinputButtonLeftShoulder},
    {PadRightShoulder, xinputButtonRightShoulder},
    {PadDpadLeft, xinputButtonDpadLeft},
    {PadDpadRight, xinputButtonDpadRight},
    {PadY, xinputButtonY},
};

// XInput's triggers read from 0 to 255.
constexpr int triggerFull = 255;

}  // namespace

PadState padStateFromXInput(const XInputGamepad& gamepad) {
    PadState pad;
    pad.connected = true;
    for (const ButtonBit& pair : buttonBits) {
        pad.buttons[pair.pad] = (gamepad.buttons & pair.bit) != 0;
    }
    pad.leftStickX = stickFraction(gamepad.thumbLeftX);
    pad.leftTrigger = triggerFraction(gamepad.leftTrigger, triggerFull);
    pad.rightTrigger = triggerFraction(gamepad.rightTrigger, triggerFull);
    return pad;
}

void XInputPads::read(PadSlots& pads) {
    // Reset first, so any slot not filled below, and every slot when no DLL loaded, holds the
    // default state.
    pads = PadSlots{};
    if (!looked_) {
        looked_ = true;
        for (const char* name : xinputLibraryNames) {
            if (library_.load(name)) {
                loaded_ = true;
                break;
            }
        }
    }
    if (!loaded_) {
        return;
    }
    // Starting at 0, the first read checks every slot and sets 31; reads 2 to 32 count down to 0,
    // so read 33 checks empty slots again.
    const bool readEmptySlots = readsUntilEmptySlots_ == 0;
    readsUntilEmptySlots_ = readEmptySlots ? emptySlotReadInterval - 1 : readsUntilEmptySlots_ - 1;
    for (int user = 0; user < xinputUserCount; ++user) {
        if (!connected_[user] && !readEmptySlots) {
            continue;
        }
        XInputState state;
        // A failed call marks the slot empty, so it is skipped until the next empty-slot read.
        connected_[user] =
            library_.getState(static_cast<std::uint32_t>(user), state) == xinputSuccess;
        if (connected_[user]) {
            pads[user] = padStateFromXInput(state.gamepad);
        }
    }
}
