// The fullscreen display mode and the cursor. SDL changes the mode when a fullscreen window
// is shown; it accepts any request and falls back to the nearest mode by itself, so the
// exact mode is looked for among the display's modes here and refused when it is missing.
#include "app/sdl/sdl_platform.h"

namespace {

bool matches(const SDL_DisplayMode& candidate, const DisplayMode& wanted) {
    if ((wanted.fields & DM_PELSWIDTH) && candidate.w != static_cast<int>(wanted.pelsWidth)) {
        return false;
    }
    if ((wanted.fields & DM_PELSHEIGHT) && candidate.h != static_cast<int>(wanted.pelsHeight)) {
        return false;
    }
    // A 32-bit mode is 24 colour bits held in 4 bytes per pixel.
    if ((wanted.fields & DM_BITSPERPEL) &&
        SDL_BYTESPERPIXEL(candidate.format) * 8u != wanted.bitsPerPel) {
        return false;
    }
    return true;
}

}  // namespace

std::int32_t SdlPlatform::changeDisplaySettings(const DisplayMode* mode, std::uint32_t) {
    if (mode == nullptr) {
        fullscreenModeSet_ = false;
        if (SdlWindow* open = windowFor(window()); open != nullptr && open->sdl != nullptr) {
            SDL_SetWindowFullscreen(open->sdl, 0);
        }
        return DISP_CHANGE_SUCCESSFUL;
    }
    const int count = SDL_GetNumDisplayModes(0);
    for (int index = 0; index < count; ++index) {
        SDL_DisplayMode candidate;
        if (SDL_GetDisplayMode(0, index, &candidate) == 0 && matches(candidate, *mode)) {
            fullscreenMode_ = candidate;
            fullscreenModeSet_ = true;
            return DISP_CHANGE_SUCCESSFUL;
        }
    }
    return DISP_CHANGE_BADMODE;
}

int SdlPlatform::showCursor(bool show) {
    cursorCount_ += show ? 1 : -1;
    SDL_ShowCursor(cursorCount_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCount_;
}
