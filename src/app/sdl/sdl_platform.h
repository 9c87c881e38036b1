// PLATFORM: SDL2, for Linux (and wherever SDL's video and OpenGL run): one window with an
// OpenGL context, SDL's message boxes, SDL's game controllers, all on one thread.
//
// EMULATES the Win32 services the platform interface is written in:
// - window classes: registering one only records it; the one window takes its procedure.
// - device contexts: SDL has none, so a window stands for its own.
// - pixel formats: SDL's GL attributes. X11 fixes a window's visual when the window is made,
//   so setting the pixel format makes the (still hidden) SDL window again.
// - the display-mode change: SDL switches modes when a fullscreen window is shown and falls
//   back to the nearest mode by itself, so the exact mode is looked up and refused here. The
//   fullscreen window is then given that mode, and its creation fails where SDL refuses it.
// - the message queue: SDL events become window messages: keys as virtual-key codes (Alt
//   and F10 as system keys), size, activation (minimised in the high word of wParam, as
//   WM_ACTIVATE carries it), the close box and SDL_QUIT as WM_CLOSE. The window timer is a
//   deadline that bounds each wait for events, delivered as WM_TIMER.
//
// LACKS: translateMessage and defWindowProc do nothing (no character messages, no system
// menu); the window manager does what Windows would do there. The screen saver is kept off
// by SDL at start-up rather than by refusing WM_SYSCOMMAND.
//
// DEPENDENCIES: SDL2 (video and game controller subsystems), the system's OpenGL and GLU,
// app/sys (the scheduling priority, and Xlib's error handler where X11 is there).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "app/platform.h"
#include "app/sdl/sdl_pads.h"
#include "app/sys/thread_priority.h"
#include "app/window_class_slot.h"

// The window behind a WindowHandle (and, as SDL has no device contexts, behind a
// DeviceContext too). Its SDL window is made again, hidden, when the pixel format is set.
struct SdlWindow {
    SDL_Window* sdl = nullptr;
    std::string caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t flags = 0;  // SDL_WINDOW_*
    WindowProcedure procedure = nullptr;
};

struct SdlTimer {
    bool armed = false;
    std::uintptr_t id = 0;
    std::uint64_t periodTicks = 0;    // performance-counter ticks
    std::uint64_t deadlineTicks = 0;  // next tick due at this counter value
};

class SdlPlatform : public Platform {
  public:
    SdlPlatform() = default;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    int messageBox(const char* text, const char* caption, std::uint32_t type) override;

    InstanceHandle getModuleHandle() override;
    bool registerClass(const WindowClass& windowClass) override;
    bool unregisterClass(const char* className, InstanceHandle instance) override;

    std::int32_t changeDisplaySettings(const DisplayMode* mode, std::uint32_t flags) override;
    int showCursor(bool show) override;

    bool adjustWindowRectEx(WindowRect& rect, std::uint32_t style, bool hasMenu,
                            std::uint32_t exStyle) override;
    WindowHandle createWindowEx(std::uint32_t exStyle, const char* className, const char* caption,
                                std::uint32_t style, int x, int y, int width, int height,
                                InstanceHandle instance) override;
    bool destroyWindow(WindowHandle window) override;

    DeviceContext getDC(WindowHandle window) override;
    bool releaseDC(WindowHandle window, DeviceContext deviceContext) override;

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
    bool killTimer(WindowHandle window, std::uintptr_t id) override;

    bool getMessage(Message& message) override;
    void translateMessage(const Message& message) override;
    LResult dispatchMessage(const Message& message) override;
    void postQuitMessage(int exitCode) override;
    LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam,
                          LParam lParam) override;

    bool swapBuffers(DeviceContext deviceContext) override;

    void raisePriority() override { raiseThreadPriorities(); }

    void readPads(PadSlots& pads) override;

  private:
    SdlWindow* windowFor(void* handle) const;
    bool makeSdlWindow(SdlWindow& window);
    // Fills `message` from one SDL event; false for events the program has no message for.
    bool messageFor(const SDL_Event& event, Message& message) const;
    // Takes in one event: pads and the minimised state follow it, and `message` is filled as
    // by messageFor.
    bool takeEvent(const SDL_Event& event, Message& message);
    // Waits for an event until the timer is due; true with `event` filled when one came.
    bool waitForEvent(SDL_Event& event);

    WindowClassSlot windowClass_;

    // The display mode fullscreen windows switch to, once a change to it has been accepted.
    SDL_DisplayMode fullscreenMode_ = {};
    bool fullscreenModeSet_ = false;
    int cursorCount_ = 0;

    SdlWindow* window_ = nullptr;
    bool minimised_ = false;  // between SDL's minimised and restored events
    SdlTimer timer_;

    bool quitPosted_ = false;
    int quitCode_ = 0;

    SdlPads pads_;
};
