/*
 * Keeps up to padSlotCount SDL game controllers open in fixed slots and reads their state into
 * PadSlots. follow reacts to device added and removed events: it closes the removed pad's slot,
 * then rescans with openNewPads. openNewPads puts each controller not yet held into the lowest
 * free slot. read then fills buttons, left stick X and both triggers for each attached pad. A
 * pad's slot stays the same while it is followed, whatever other pads come or go.
 */
#include "app/sdl/sdl_pads.h"

namespace {

struct ButtonPair {
    PadButton pad;
    SDL_GameControllerButton sdl;
};

// Only these eight buttons are read; every other PadButton keeps the value PadSlots{} gives it.
constexpr ButtonPair buttonPairs[] = {
    {PadA, SDL_CONTROLLER_BUTTON_A},
    {PadB, SDL_CONTROLLER_BUTTON_B},
    {PadBack, SDL_CONTROLLER_BUTTON_BACK},
    {PadLeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {PadRightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {PadDpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {PadDpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {PadY, SDL_CONTROLLER_BUTTON_Y},
};

// SDL's triggers read from 0 to 32767.
constexpr int triggerFull = 32767;

}  // namespace

SdlPads::~SdlPads() {
    // Each open controller is closed once, and its slot is cleared.
    for (SDL_GameController*& controller : controllers_) {
        if (controller != nullptr) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
    }
}

void SdlPads::follow(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        for (int slot = 0; slot < padSlotCount; ++slot) {
            // Slots are matched by instance id, which stays fixed for a pad, not by device index,
            // which shifts as devices come and go.
            if (controllers_[slot] != nullptr && ids_[slot] == event.cdevice.which) {
                SDL_GameControllerClose(controllers_[slot]);
                controllers_[slot] = nullptr;
            }
        }
        // A pad that found no free slot before may have one now.
        openNewPads();
    } else if (event.type == SDL_CONTROLLERDEVICEADDED) {
        openNewPads();
    }
}

void SdlPads::openNewPads() {
    // Without the game-controller subsystem no pad is ever opened, so read reports every slot as
    // not connected.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    const int deviceCount = SDL_NumJoysticks();
    for (int device = 0; device < deviceCount; ++device) {
        if (!SDL_IsGameController(device)) {
            continue;
        }
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        int freeSlot = -1;
        bool followed = false;
        for (int slot = 0; slot < padSlotCount; ++slot) {
            if (controllers_[slot] == nullptr) {
                // Keeps the first free slot: with slots 0 and 2 free, the pad goes to slot 0.
                freeSlot = freeSlot < 0 ? slot : freeSlot;
            } else if (ids_[slot] == id) {
                followed = true;
            }
        }
        // A pad already held is skipped, so repeated added events or a rescan after a removal
        // never open it twice. With no free slot, the pad waits for the next removal.
        if (followed || freeSlot < 0) {
            continue;
        }
        // A pad that cannot be opened is passed over; the others still play.
        if (SDL_GameController* controller = SDL_GameControllerOpen(device)) {
            controllers_[freeSlot] = controller;
            ids_[freeSlot] = id;
        }
    }
}

void SdlPads::read(PadSlots& pads) const {
    // Cleared first, so a slot with no pad, or with a detached one, reads as not connected with
    // everything at rest.
    pads = PadSlots{};
    for (int slot = 0; slot < padSlotCount; ++slot) {
        SDL_GameController* controller = controllers_[slot];
        // A pad SDL already reports as detached, whose removal event has not yet been followed, is
        // left out.
        if (controller == nullptr || !SDL_GameControllerGetAttached(controller)) {
            continue;
        }
        PadState& pad = pads[slot];
        pad.connected = true;
        for (const ButtonPair& pair : buttonPairs) {
            pad.buttons[pair.pad] = SDL_GameControllerGetButton(controller, pair.sdl) != 0;
        }
        // The raw axis readings go to stickFraction and triggerFraction; the triggers are measured
        // against triggerFull.
        pad.leftStickX =
            stickFraction(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
        pad.leftTrigger = triggerFraction(
            SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT), triggerFull);
        pad.rightTrigger = triggerFraction(
            SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), triggerFull);
    }
}
