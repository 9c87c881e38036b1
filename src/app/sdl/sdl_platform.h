// PLATFORM: SDL2, for Linux (and wherever SDL's video and OpenGL run): one window with an
// OpenGL context, SDL's message boxes, SDL's game controllers, all on one thread.
//
// EMULATES the Win32 services the platform interface is written in (the window class, the
// one window and the queue's order as SingleWindowPlatform keeps them for every such
// platform), and besides:
// - pixel formats: SDL's GL attributes. X11 fixes a window's visual when the window is made,
//   so setting the pixel format makes the (still hidden) SDL window again.
// - the display-mode change: SDL switches modes when a fullscreen window is shown and falls
//   back to the nearest mode by itself, so the exact mode is looked up and refused here. The
//   fullscreen window is then given that mode, and its creation fails where SDL refuses it.
// - the message queue's input: SDL events become window messages: keys as virtual-key codes
//   (Alt and F10 as system keys), size, activation (minimised in the high word of wParam, as
//   WM_ACTIVATE carries it), the close box and SDL_QUIT as WM_CLOSE. The window timer is a
//   deadline that bounds each wait for events, delivered as WM_TIMER.
//
// LACKS: no character messages and no system menu; the window manager does what Windows
// would do there. The screen saver is kept off by SDL at start-up rather than by refusing
// WM_SYSCOMMAND.
//
// DEPENDENCIES: SDL2 (video and game controller subsystems), the system's OpenGL and GLU,
// app/sys (the scheduling priority, and Xlib's error handler where X11 is there).
#pragma once

#include <SDL.h>

#include <cstdint>

#include "app/sdl/sdl_pads.h"
#include "app/single_window_platform.h"
#include "app/sys/thread_priority.h"

// The window behind a WindowHandle (and, as SDL has no device contexts, behind a
// DeviceContext too). Its SDL window is made again, hidden, when the pixel format is set.
struct SdlWindow : SingleWindow {
    SDL_Window* sdl = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t flags = 0;  // SDL_WINDOW_*
};

struct SdlTimer {
    std::uint64_t periodTicks = 0;    // performance-counter ticks
    std::uint64_t deadlineTicks = 0;  // next tick due at this counter value
};

class SdlPlatform : public SingleWindowPlatform {
  public:
    SdlPlatform() = default;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    int messageBox(const char* text, const char* caption, std::uint32_t type) override;

    std::int32_t changeDisplaySettings(const DisplayMode* mode, std::uint32_t flags) override;
    int showCursor(bool show) override;

    int choosePixelFormat(DeviceContext deviceContext,
                          const PixelFormatDescriptor& descriptor) override;
    bool setPixelFormat(DeviceContext deviceContext, int format,
                        const PixelFormatDescriptor& descriptor) override;
    RenderContext createContext(DeviceContext deviceContext) override;
    bool makeCurrent(DeviceContext deviceContext, RenderContext renderContext) override;
    bool deleteContext(RenderContext renderContext) override;

    void showWindow(WindowHandle window, int command) override;
    void setForegroundWindow(WindowHandle window) override;
    void setFocus(WindowHandle window) override;

    bool setTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) override;
    void waitMessage() override;

    bool swapBuffers(DeviceContext deviceContext) override;

    void raisePriority() override { raiseThreadPriorities(); }

    void readPads(PadSlots& pads) override;

  protected:
    SingleWindow* makeWindow(const std::string& caption, std::uint32_t style, int x, int y,
                             int width, int height) override;
    void dropWindow(SingleWindow& window) override;
    bool takeInput(Message& message) override;
    bool takeTimerTick() override;

  private:
    SdlWindow* windowFor(void* handle) const;
    bool makeSdlWindow(SdlWindow& window);
    // Fills `message` from one SDL event; false for events the program has no message for.
    bool messageFor(const SDL_Event& event, Message& message) const;
    // Takes in one event: pads and the minimised state follow it, and `message` is filled as
    // by messageFor.
    bool takeEvent(const SDL_Event& event, Message& message);

    // The display mode fullscreen windows switch to, once a change to it has been accepted.
    SDL_DisplayMode fullscreenMode_ = {};
    bool fullscreenModeSet_ = false;
    int cursorCount_ = 0;

    bool minimised_ = false;  // between SDL's minimised and restored events
    SdlTimer timer_;

    SdlPads pads_;
};
