// The pads, once per frame tick: the platform reports every pad it follows, each is mapped to
// keys, and the keys any of them holds go to the game's key table together. A pad that is
// gone holds nothing from that tick on, so pulling one out releases whatever it held.
#pragma once

#include "app/input/pad_mapping.h"
#include "app/input/pad_state.h"

// What the pads held at the last tick (the drive's is in app/input/input_state.h).
struct PadInput {
    PadMemory memory[padSlotCount];
};

// Maps the pads the platform reported this tick and updates the key table; a press of Y mutes
// or unmutes the sound. Returns true when a pad asks to end the drive.
bool pollPads(const PadSlots& pads, PadInput& input);
