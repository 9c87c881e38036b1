// SDL's key codes as Windows virtual-key codes.
#pragma once

#include <SDL.h>

// The virtual-key code of `key`, or 0 for a key the program has no code for.
int virtualKeyFor(SDL_Keycode key);
