// The handoff from the game to the sound device: the game's thread publishes each tick's
// targets and the mute and pause flags; a device's callback, on its own thread, reads them
// without waiting. Nothing here blocks either side.
#pragma once

#include "sound/engine_synth.h"

// After a tick: the car's speed, throttle and the speed it met a wall at (0: none); an impact
// loud enough starts a knock.
void publishSoundTick(double speed, float throttle, float impactSpeed);

// M, the page's sound button and a pad's Y button; returns whether it is now muted.
bool toggleSoundMuted();
bool soundMuted();

// True while the game is paused (a minimised window, a hidden tab).
void setSoundPaused(bool paused);

// The latest targets, with audible false while muted or paused. Any thread.
SoundTargets currentSoundTargets();

// Back to a silent start: no knock pending, not muted, not paused (a new drive, a test).
void resetSoundChannel();

// What a device's callback runs: the synthesiser fed the latest targets.
class SoundStream {
  public:
    void render(std::int16_t* out, int count) { synth.render(currentSoundTargets(), out, count); }

  private:
    EngineSynth synth;
};
