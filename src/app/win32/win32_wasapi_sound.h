// PLATFORM: Windows audio through WASAPI in shared mode, for the Windows program: the default
// output device, fed from a thread of its own each time the device's event says it has room,
// 48 kHz 16-bit mono converted by the audio engine (or, where it cannot, written in the
// device's own 48 kHz mix format).
//
// EMULATES nothing: the samples are the sound module's; the thread reads the game's targets
// without waiting, so the device never blocks the game's thread nor the game the device.
//
// LACKS: no choice of device and no reopening after the device goes away (the game then
// plays on silent). COM and the audio endpoint are reached through ole32.dll loaded at run
// time, so a system without them also just plays silent.
//
// DEPENDENCIES: ole32.dll (loaded at run time), the Windows audio endpoint (mmdevapi) through
// COM; kernel32 for the thread and its event.
#pragma once

#include <atomic>
#include <cstdio>

#include "app/win32/windows_api.h"
#include "sound/sound_channel.h"

class Win32WasapiSound {
  public:
    // Starts the sound's thread; what goes wrong there is said once on `errors` and leaves
    // the game silent.
    explicit Win32WasapiSound(std::FILE* errors);
    Win32WasapiSound(const Win32WasapiSound&) = delete;
    Win32WasapiSound& operator=(const Win32WasapiSound&) = delete;
    // Stops the thread; a device that hangs is waited for at most two seconds.
    ~Win32WasapiSound();

  private:
    static DWORD WINAPI run(void* self);
    void play();
    void report(const char* what, long code);

    std::FILE* errors_;
    std::atomic<bool> stopping_{false};
    HANDLE thread_ = nullptr;
    SoundStream stream_;
};
