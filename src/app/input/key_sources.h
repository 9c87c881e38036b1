// The keys the game reads come from two sources: the keyboard, whose key-down and key-up
// messages write its own table, and the pads, whose held keys are read once a tick. The game's
// key table holds a key while either source holds it, so letting go on one never releases
// what the other still holds. Each source keeps its own state and the game's table is set
// from both wherever one of them changes, so the game itself reads one table as before.
#pragma once

#include <cstdint>

#include "app/input/key_set.h"

// Records a key-down or key-up from the keyboard. A code outside the table is ignored.
void setKeyboardKey(std::uintptr_t key, bool down);

// Replaces the keys the pads hold, together, with `held`.
void setPadKeys(const KeySet& held);

// Both sources and the game's table back to nothing held, as at start.
void resetKeySources();
