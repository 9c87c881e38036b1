// How long a key press takes to change the sound, on the SDL platform as the running program
// meets it: SDL's key event through the platform's real message loop and 15 ms frame timer to
// the key table, the car's tick, the targets handed to the sound, and SDL's audio callback
// (512 frames at 48 kHz) rendering the first buffer that carries the change. Up is pressed
// from another thread at random moments with the car at rest, and released once heard.
// Prints the time to that callback, and the same plus one buffer: by then a device has begun
// to play it.
//
//   sound_latency_measure [PRESSES]   (default 200; SDL's dummy video driver and its disk
//                                      audio driver, writing to /dev/null, unless set)
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/input/key_sources.h"
#include "app/sdl/sdl_audio.h"
#include "app/sdl/sdl_platform.h"
#include "car/car.h"
#include "scene/controls.h"
#include "sound/sound_channel.h"
#include "sound/sound_targets.h"
#include "track/track.h"

namespace {

SdlPlatform* platform = nullptr;
Car* car = nullptr;
std::mt19937 generator(20);

std::atomic<Uint64> pressedAt{0};  // performance counter at the press; 0 while none waits
std::atomic<Uint64> heardAt{0};    // at the callback that first rendered its change
std::atomic<std::uint32_t> restingLoudness{0};
bool pressScheduled = false;
int pressesLeft = 200;
std::vector<double> milliseconds;

void pushKey(bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_UP;
    event.key.keysym.scancode = SDL_SCANCODE_UP;
    SDL_PushEvent(&event);
}

Uint32 press(Uint32, void*) {
    pressedAt = SDL_GetPerformanceCounter();
    pushKey(true);
    return 0;
}

// The device's callback: the program's own stream, watched for the press's change.
SoundStream stream;
void SDLCALL fill(void*, Uint8* bytes, int length) {
    if (pressedAt != 0 && heardAt == 0 && currentSoundTargets().loudness != restingLoudness) {
        heardAt = SDL_GetPerformanceCounter();
    }
    stream.render(reinterpret_cast<std::int16_t*>(bytes), length / 2);
}

LResult procedure(WindowHandle window, std::uint32_t message, WParam wParam, LParam) {
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        setKeyboardKey(wParam, message == WM_KEYDOWN);
        return 0;
    }
    if (message != WM_TIMER) {
        return 0;
    }
    platform->killTimer(window, 1);
    platform->setTimer(window, 1, 15);
    // The frame's tick, without the drawing.
    car->update(throttleIncrement(), steeringIncrement());
    publishSoundTick(motionSpeed(car->vx, car->vy), car->throttle, car->impactSpeed);

    const Uint64 heard = heardAt;
    if (heard != 0) {
        milliseconds.push_back(static_cast<double>(heard - pressedAt) * 1000.0 /
                               static_cast<double>(SDL_GetPerformanceFrequency()));
        pushKey(false);
        pressedAt = 0;
        heardAt = 0;
        pressScheduled = false;
        if (--pressesLeft == 0) {
            platform->postQuitMessage(0);
        }
    } else if (!pressScheduled && pressedAt == 0 && !keyStates[VK_UP]) {
        // Back at rest before the next press, so the press alone changes the sound.
        car->x = 1.35f;
        car->y = -1.0f;
        car->vx = car->vy = car->throttle = 0.0f;
        publishSoundTick(0.0, 0.0f, 0.0f);
        restingLoudness = currentSoundTargets().loudness;
        pressScheduled = true;
        SDL_AddTimer(std::uniform_int_distribution<Uint32>(20, 60)(generator), press, nullptr);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1) {
        pressesLeft = std::max(1, std::atoi(argv[1]));
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound_latency_measure: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AudioSpec wanted = {};
    wanted.freq = soundSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = sdlAudioBufferFrames;
    wanted.callback = fill;
    SDL_AudioSpec obtained = {};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        std::fprintf(stderr, "sound_latency_measure: %s\n", SDL_GetError());
        return 1;
    }
    const double bufferMilliseconds = 1000.0 * obtained.samples / obtained.freq;
    {
        const Track track;
        Car driven(1.35f, -1.0f, 1.5707964f, track);
        car = &driven;
        SdlPlatform sdl;
        platform = &sdl;
        WindowClass windowClass;
        windowClass.procedure = procedure;
        windowClass.instance = sdl.getModuleHandle();
        windowClass.className = "OpenGL";
        sdl.registerClass(windowClass);
        WindowHandle window = sdl.createWindowEx(0, "OpenGL", "Drive", WS_OVERLAPPEDWINDOW, 0, 0,
                                                 800, 600, windowClass.instance);
        if (window == nullptr) {
            std::fprintf(stderr, "sound_latency_measure: %s\n", SDL_GetError());
            return 1;
        }
        SDL_PauseAudioDevice(device, 0);
        sdl.setTimer(window, 1, 16);
        Message message;
        while (sdl.getMessage(message)) {
            sdl.dispatchMessage(message);
        }
        SDL_CloseAudioDevice(device);
    }
    SDL_Quit();

    std::sort(milliseconds.begin(), milliseconds.end());
    double sum = 0;
    for (const double value : milliseconds) {
        sum += value;
    }
    const std::size_t n = milliseconds.size();
    std::printf("presses: %zu; audio buffer %d frames at %d Hz (%.1f ms)\n", n, obtained.samples,
                obtained.freq, bufferMilliseconds);
    std::printf(
        "press to the callback rendering the change: mean %.1f ms, median %.1f ms, "
        "95%% %.1f ms, max %.1f ms\n",
        sum / static_cast<double>(n), milliseconds[n / 2], milliseconds[n * 95 / 100],
        milliseconds[n - 1]);
    std::printf(
        "press to the change playing (one buffer more): mean %.1f ms, 95%% %.1f ms, "
        "max %.1f ms\n",
        sum / static_cast<double>(n) + bufferMilliseconds,
        milliseconds[n * 95 / 100] + bufferMilliseconds, milliseconds[n - 1] + bufferMilliseconds);
    return 0;
}
