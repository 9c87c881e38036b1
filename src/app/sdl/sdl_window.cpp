// The window class and the one window. SDL sizes windows by their client area and lets the
// window manager add the frame, so the rectangle needs no adjusting.
#include "app/sdl/sdl_platform.h"

SdlPlatform::~SdlPlatform() {
    if (window_ != nullptr) {
        destroyWindow(window_);
    }
}

InstanceHandle SdlPlatform::getModuleHandle() {
    // Any non-null value will do: there is one program module.
    return this;
}

bool SdlPlatform::registerClass(const WindowClass& windowClass) {
    return windowClass_.add(windowClass);
}

bool SdlPlatform::unregisterClass(const char* className, InstanceHandle instance) {
    return windowClass_.remove(className, instance, window_ != nullptr);
}

bool SdlPlatform::adjustWindowRectEx(WindowRect&, std::uint32_t, bool, std::uint32_t) {
    return true;
}

SdlWindow* SdlPlatform::windowFor(void* handle) const {
    return handle != nullptr && handle == window_ ? window_ : nullptr;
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

WindowHandle SdlPlatform::createWindowEx(std::uint32_t, const char* className, const char* caption,
                                         std::uint32_t style, int x, int y, int width, int height,
                                         InstanceHandle) {
    if (!windowClass_.holds(className) || window_ != nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    auto* window = new SdlWindow;
    window->caption = caption != nullptr ? caption : "";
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
    window->procedure = windowClass_.procedure();
    if (!makeSdlWindow(*window)) {
        delete window;
        return nullptr;
    }
    window_ = window;
    minimised_ = false;
    if (window->procedure(window, WM_CREATE, 0, 0) == -1) {
        destroyWindow(window);
        return nullptr;
    }
    return window;
}

bool SdlPlatform::destroyWindow(WindowHandle handle) {
    SdlWindow* window = windowFor(handle);
    if (window == nullptr) {
        return false;
    }
    SDL_DestroyWindow(window->sdl);
    delete window;
    window_ = nullptr;
    timer_ = SdlTimer{};
    return true;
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

// SDL has no device contexts: the window stands for its own.
DeviceContext SdlPlatform::getDC(WindowHandle handle) {
    return windowFor(handle);
}

bool SdlPlatform::releaseDC(WindowHandle handle, DeviceContext deviceContext) {
    return windowFor(handle) != nullptr && deviceContext == handle;
}
