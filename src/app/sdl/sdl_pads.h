// Game pads on SDL2: every pad SDL knows as a game controller, opened as it is plugged in and
// closed as it goes, each in a slot of its own while it stays. SDL gives every such pad the
// standard layout. Without SDL's game-controller subsystem there are simply no pads.
#pragma once

#include <SDL.h>

#include "app/input/pad_state.h"

class SdlPads {
  public:
    // Follows the pads already plugged in.
    SdlPads() { openNewPads(); }
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;
    ~SdlPads();

    // Follows pads coming and going; every other event is left alone.
    void follow(const SDL_Event& event);
    // The state of the pads followed, as of the last events SDL took in.
    void read(PadSlots& pads) const;

  private:
    // Opens every game controller not yet followed while a slot is free.
    void openNewPads();

    SDL_GameController* controllers_[padSlotCount] = {};
    SDL_JoystickID ids_[padSlotCount] = {};
};
