/*
 * Maps every pad slot each tick with that slot's own memory, hands the game the union of their
 * keys, and ends the drive when any pad asks.
 */
#include "app/input/pad_polling.h"

#include "app/input/key_sources.h"
#include "common/camera_mode.h"
#include "sound/sound_channel.h"

bool pollPads(const PadSlots& pads, PadInput& input) {
    KeySet held;
    bool endDrive = false;
    for (int slot = 0; slot < padSlotCount; ++slot) {
        const PadControls controls = mapPad(pads[slot], input.memory[slot], cameraMode);
        held |= controls.keys;
        endDrive = endDrive || controls.endDrive;
        if (controls.toggleSound) {
            toggleSoundMuted();
        }
    }
    setPadKeys(held);
    return endDrive;
}
