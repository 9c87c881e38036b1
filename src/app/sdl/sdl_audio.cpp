/*
 * Opens SDL's default output device, renders the sound stream into each buffer on SDL's audio
 * thread, and watches for that device's removal; the destructor undoes exactly what the
 * constructor managed to set up.
 */
#include "app/sdl/sdl_audio.h"

#include <cstdint>

#include "app/sys/alsa_messages.h"

SdlAudio::SdlAudio(std::FILE* errors) : errors_(errors) {
    quietAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(errors, "drive: no sound: %s\n", SDL_GetError());
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted = {};
    wanted.freq = soundSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = sdlAudioBufferFrames;
    wanted.callback = fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained = {};
    // No changes allowed: SDL converts to the device's own format behind the callback, so the
    // callback always gets the buffer it asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        std::fprintf(errors, "drive: no sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared so the destructor does not quit the subsystem a second time.
        subsystemStarted_ = false;
        return;
    }
    SDL_AddEventWatch(watch, this);
    // Unpausing starts the callbacks; until then fill never runs.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_DelEventWatch(watch, this);
        SDL_CloseAudioDevice(device_);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SDLCALL SdlAudio::fill(void* self, Uint8* bytes, int length) {
    if (void (*observer)() = static_cast<SdlAudio*>(self)->observer_) {
        observer();
    }
    static_cast<SdlAudio*>(self)->stream_.render(reinterpret_cast<std::int16_t*>(bytes),
                                                 length / static_cast<int>(sizeof(std::int16_t)));
}

int SDLCALL SdlAudio::watch(void* self, SDL_Event* event) {
    auto* audio = static_cast<SdlAudio*>(self);
    if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0 &&
        event->adevice.which == audio->device_ && !audio->lost_.exchange(true)) {
        std::fputs("drive: no sound: the sound device went away\n", audio->errors_);
    }
    return 1;
}
