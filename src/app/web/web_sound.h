// The sound on the page: the game's targets passed to the page's AudioWorklet (sound_page.js,
// sound_worklet.js, sound.wasm) whenever they change, and the page's sound button.
#pragma once

// After each tick: the latest targets, silent once the drive has ended.
void publishSoundToPage(bool driving);
