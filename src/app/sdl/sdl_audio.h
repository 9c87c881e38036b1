// PLATFORM: SDL2 audio, for the SDL program: the default output device at 48 kHz, signed
// 16-bit mono in the machine's byte order, fed by a callback 512 frames (10.7 ms) at a time.
//
// EMULATES nothing: the samples are the sound module's; SDL converts them to whatever the
// device takes and runs the callback on its own thread.
//
// LACKS: no choice of device and no reopening after the device goes away; the game then
// plays on silent, and says so once.
//
// DEPENDENCIES: SDL2's audio subsystem; the sound module (its stream reads the game's
// targets without waiting, so the callback never blocks the game, nor the game it); app/sys
// (ALSA's own messages kept off stderr).
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdio>

#include "sound/sound_channel.h"

constexpr int sdlAudioBufferFrames = 512;

class SdlAudio {
  public:
    // Opens and starts the default device. Without one (no audio driver that works, no
    // device, one that refuses) it says so once on `errors` and stays silent.
    explicit SdlAudio(std::FILE* errors);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio();

    bool playing() const { return device_ != 0 && !lost_; }
    SDL_AudioDeviceID device() const { return device_; }

    // Has `observer` called on the device's thread at the start of each callback, before the
    // buffer is rendered: how a measurement sees when the device takes up a change.
    void observeCallbacks(void (*observer)()) { observer_ = observer; }

  private:
    static void SDLCALL fill(void* self, Uint8* bytes, int length);
    // Sees every event as it is sent, on whichever thread sends it: SDL tells of a device
    // that went away from its own audio thread.
    static int SDLCALL watch(void* self, SDL_Event* event);

    std::FILE* errors_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    std::atomic<bool> lost_{false};
    std::atomic<void (*)()> observer_{nullptr};
    SoundStream stream_;
};
