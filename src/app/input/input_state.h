// Everything the input sources hold during a drive, in one place: what the keyboard holds,
// the keys the pads, the touch controls and the presses of "next camera" hold, the touch
// controls' holds and the presses still waiting for a tick, and what the pads held at the last
// tick. The game's key table (common/key_table.h) holds a key while any source here does.
#pragma once

#include "app/input/key_set.h"
#include "app/input/pad_polling.h"
#include "common/key_table.h"

struct InputState {
    bool keyboardKeys[keyTableSize] = {};
    KeySet padKeys;
    KeySet touchKeys;
    KeySet cameraPressKeys;
    // The touch controls held now, and those pressed since the last tick (TouchHold bits).
    unsigned touchHeld = 0;
    unsigned touchPressedSinceTick = 0;
    // Presses of "next camera" not yet taken up by a tick.
    int cameraPresses = 0;
    PadInput pads;
};

// One set for the program: it has one window, and the platform feeds it from that window's
// messages and its pads.
extern InputState inputState;

// Every source lets go of everything, and the game's key table holds nothing: as at start.
void resetInput();
