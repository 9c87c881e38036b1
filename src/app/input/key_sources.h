// The keys the game reads come from four sources: the keyboard, whose key-down and key-up
// messages write its own table, the pads, whose held keys are read once a tick, the web
// page's touch controls, likewise once a tick, and the presses of "next camera" (the
// keyboard's C, the page's Camera control), each an F key held for one tick. The game's key table
// holds a key while any source holds it, so letting go on one never releases what another still
// holds. Each source keeps its own state and the game's table is set from both wherever one of them
// changes, so the game itself reads one table as before. What each source holds is kept in
// app/input/input_state.h, whose resetInput lets go of all of it.
#pragma once

#include <cstdint>

#include "app/input/key_set.h"

// Records a key-down or key-up from the keyboard. A code outside the table is ignored.
void setKeyboardKey(std::uintptr_t key, bool down);

// Replaces the keys the pads hold, together, with `held`.
void setPadKeys(const KeySet& held);

// Replaces the keys the touch controls hold with `held`.
void setTouchKeys(const KeySet& held);

// Replaces the key a press of "next camera" holds for this tick with `held`.
void setCameraPressKeys(const KeySet& held);
