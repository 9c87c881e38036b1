/*
 * Maps SDL key codes to Windows virtual-key codes. SDL runs that are contiguous (letters, digits,
 * F1 to F12, F13 to F24, keypad 1 to 9) are converted by their offset from the run's first key.
 * Any other key is searched for linearly in namedKeys, and a key found in neither gives 0.
 */
#include "app/sdl/sdl_key_codes.h"

#include "common/key_table.h"

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int virtualKey;
};

// The keys outside the runs of letters, digits, function keys and keypad digits below.
constexpr KeyPair namedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
};

}  // namespace

int virtualKeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        // Letter virtual-key codes are the uppercase ASCII letters: SDLK_c is two past SDLK_a, so
        // it gives 'C'.
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return VK_F1 + (key - SDLK_F1);
    }
    // SDL numbers F13 to F24 apart from F1 to F12, so each run is offset from its own first key.
    if (key >= SDLK_F13 && key <= SDLK_F24) {
        return VK_F13 + (key - SDLK_F13);
    }
    // SDL numbers keypad 1 to 9 apart from keypad 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        // For example, SDLK_KP_3 is two past SDLK_KP_1, giving VK_NUMPAD0 + 1 + 2, which is
        // VK_NUMPAD3.
        return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    }
    // Left and right modifiers share one code, as do both Return keys, so the two sides cannot be
    // told apart afterwards.
    for (const KeyPair& pair : namedKeys) {
        if (pair.sdl == key) {
            return pair.virtualKey;
        }
    }
    return 0;
}
