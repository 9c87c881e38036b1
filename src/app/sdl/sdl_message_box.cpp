// Message boxes: SDL's own, with no parent window. On a yes/no question Return answers Yes
// and Escape answers No; a box with one OK button takes either key.
#include <cstdio>

#include "app/sdl/sdl_platform.h"

namespace {

Uint32 iconFlags(std::uint32_t type) {
    switch (type & 0xF0) {
        case MB_ICONSTOP:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONEXCLAMATION:
            return SDL_MESSAGEBOX_WARNING;
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

int SdlPlatform::messageBox(const char* text, const char* caption, std::uint32_t type) {
    const SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK,
         "OK"},
    };
    const bool question = (type & 0x0F) == MB_YESNO;

    SDL_MessageBoxData box = {};
    box.flags = iconFlags(type) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = nullptr;
    box.title = caption;
    box.message = text;
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? yesNo : ok;

    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        // No box could be shown (on X, for instance, without a usable font): the text still
        // reaches whoever started the program.
        std::fprintf(stderr, "%s: %s\n(no message box: %s)\n", caption, text, SDL_GetError());
        return 0;
    }
    return answer < 0 ? 0 : answer;
}
