// The one window, as an SDL window. SDL sizes windows by their client area and lets the
// window manager add the frame.
#include "app/sdl/sdl_platform.h"

SdlPlatform::~SdlPlatform() {
    if (window() != nullptr) {
        destroyWindow(window());
    }
}

SdlWindow* SdlPlatform::windowFor(void* handle) const {
    return static_cast<SdlWindow*>(SingleWindowPlatform::windowFor(handle));
}

bool SdlPlatform::makeSdlWindow(SdlWindow& window) {
    window.sdl = SDL_CreateWindow(window.caption.c_str(), window.x, window.y, window.width,
                                  window.height, window.flags);
    if (window.sdl == nullptr) {
        return false;
    }
    // The mode takes effect when the window is shown; a window that will not take it is no
    // fullscreen window at all, and its creation fails.
    if ((window.flags & SDL_WINDOW_FULLSCREEN) &&
        SDL_SetWindowDisplayMode(window.sdl, &fullscreenMode_) != 0) {
        SDL_DestroyWindow(window.sdl);
        window.sdl = nullptr;
        return false;
    }
    return true;
}

SingleWindow* SdlPlatform::makeWindow(const std::string& caption, std::uint32_t style, int x, int y,
                                      int width, int height) {
    auto* window = new SdlWindow;
    window->caption = caption;
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    window->flags = SDL_WINDOW_HIDDEN;
    if (style & WS_POPUP) {
        window->flags |= fullscreenModeSet_ ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_BORDERLESS;
    } else if ((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW) {
        window->flags |= SDL_WINDOW_RESIZABLE;
    }
    if (!makeSdlWindow(*window)) {
        delete window;
        return nullptr;
    }
    minimised_ = false;
    return window;
}

void SdlPlatform::dropWindow(SingleWindow& window) {
    SDL_DestroyWindow(static_cast<SdlWindow&>(window).sdl);
    timer_ = SdlTimer{};
}

void SdlPlatform::showWindow(WindowHandle handle, int) {
    if (SdlWindow* window = windowFor(handle)) {
        SDL_ShowWindow(window->sdl);
    }
}

void SdlPlatform::setForegroundWindow(WindowHandle handle) {
    if (SdlWindow* window = windowFor(handle)) {
        SDL_RaiseWindow(window->sdl);
    }
}

void SdlPlatform::setFocus(WindowHandle handle) {
    if (SdlWindow* window = windowFor(handle)) {
        SDL_SetWindowInputFocus(window->sdl);
    }
}
