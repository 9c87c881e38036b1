// How long a key press takes to change the sound, on the SDL platform as the running program
// meets it: SDL's key event through the platform's real message loop and 15 ms frame timer to
// the key table, the car's tick, the targets handed to the sound, and the program's own SDL
// audio device (512 frames at 48 kHz a callback) rendering the first buffer that carries the
// change. Up is pressed from another thread at random moments with the car at rest, and
// released once heard. Prints the time to that callback, and the same plus one buffer: by
// then a device has begun to play it.
//
//   sound_latency_measure [PRESSES]   (default 200; SDL's dummy video driver and its disk
//                                      audio driver, writing to /dev/null, unless set)
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "app/input/key_sources.h"
#include "app/sdl/sdl_audio.h"
#include "app/sdl/sdl_platform.h"
#include "car/car.h"
#include "latency_harness.h"
#include "scene/controls.h"
#include "sound/sound_channel.h"
#include "sound/sound_targets.h"
#include "track/track.h"

namespace {

LatencyHarness* harness = nullptr;
Car* car = nullptr;

std::atomic<Uint64> heardAt{0};  // at the callback that first rendered the press's change
std::atomic<std::uint32_t> restingLoudness{0};

void pushKey(bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_UP;
    event.key.keysym.scancode = SDL_SCANCODE_UP;
    SDL_PushEvent(&event);
}

void press() {
    harness->pressedAt = SDL_GetPerformanceCounter();
    pushKey(true);
}

// On the device's thread, before each buffer is rendered.
void callback() {
    if (harness->pressedAt != 0 && heardAt == 0 &&
        currentSoundTargets().loudness != restingLoudness) {
        heardAt = SDL_GetPerformanceCounter();
    }
}

void key(std::uint32_t message, WParam wParam) {
    setKeyboardKey(wParam, message == WM_KEYDOWN);
}

// The frame's tick, without the drawing.
void tick() {
    car->update(throttleIncrement(), steeringIncrement());
    publishSoundTick(motionSpeed(car->vx, car->vy), car->throttle, car->impactSpeed);

    const Uint64 heard = heardAt;
    if (heard != 0) {
        pushKey(false);
        heardAt = 0;
        harness->measured(heard);
    } else if (!harness->pressScheduled() && harness->pressedAt == 0 && !keyStates[VK_UP]) {
        // Back at rest before the next press, so the press alone changes the sound.
        car->x = 1.35f;
        car->y = -1.0f;
        car->vx = car->vy = car->throttle = 0.0f;
        publishSoundTick(0.0, 0.0f, 0.0f);
        restingLoudness = currentSoundTargets().loudness;
        harness->schedulePress(20, 60, press);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    LatencyHarness measure(argc > 1 ? std::max(1, std::atoi(argv[1])) : 200);
    harness = &measure;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "sound_latency_measure: %s\n", SDL_GetError());
        return 1;
    }
    {
        SdlAudio audio(stderr);
        if (!audio.playing()) {
            return 1;
        }
        audio.observeCallbacks(callback);
        const Track track;
        Car driven(1.35f, -1.0f, 1.5707964f, track);
        car = &driven;
        SdlPlatform sdl;
        if (!measure.run(sdl, {key, tick}, "sound_latency_measure")) {
            return 1;
        }
        audio.observeCallbacks(nullptr);
    }
    SDL_Quit();

    const double bufferMilliseconds = 1000.0 * sdlAudioBufferFrames / soundSampleRate;
    std::printf("presses: %zu; audio buffer %d frames at %d Hz (%.1f ms)\n",
                measure.milliseconds().size(), sdlAudioBufferFrames, soundSampleRate,
                bufferMilliseconds);
    measure.print("press to the callback rendering the change");
    measure.print("press to the change playing (one buffer more)", bufferMilliseconds);
    return 0;
}
