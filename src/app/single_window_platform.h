// The one window, its class and its message queue, for the platforms whose system has none
// of them as Windows has (SDL, the page). Each such platform makes its own window, feeds its
// own input and says when its timer is due; the rest is kept here once:
// - the window class: registering one only records it, and the one window takes its
//   procedure; unregistering it needs its name and instance, and no window left;
// - the window: one at a time, created hidden with WM_CREATE before createWindowEx returns
//   (-1 refuses it); it stands for its own device context, and has no frame to add;
// - the queue: input first, then a posted quit, then the timer's tick when it is due; the
//   timer repeats until killed, and goes with its window;
// - no character messages and no default handling: the window manager or the browser does
//   what Windows would do there.
#pragma once

#include <cstdint>
#include <string>

#include "app/platform.h"
#include "app/window_class_slot.h"

// The window behind a WindowHandle and its DeviceContext; each platform adds its own fields.
struct SingleWindow {
    virtual ~SingleWindow() = default;
    std::string caption;
    WindowProcedure procedure = nullptr;
};

class SingleWindowPlatform : public Platform {
  public:
    InstanceHandle getModuleHandle() override;
    bool registerClass(const WindowClass& windowClass) override;
    bool unregisterClass(const char* className, InstanceHandle instance) override;

    bool adjustWindowRectEx(WindowRect& rect, std::uint32_t style, bool hasMenu,
                            std::uint32_t exStyle) override;
    WindowHandle createWindowEx(std::uint32_t exStyle, const char* className, const char* caption,
                                std::uint32_t style, int x, int y, int width, int height,
                                InstanceHandle instance) override;
    bool destroyWindow(WindowHandle window) override;

    DeviceContext getDC(WindowHandle window) override;
    bool releaseDC(WindowHandle window, DeviceContext deviceContext) override;

    bool killTimer(WindowHandle window, std::uintptr_t id) override;

    bool peekMessage(Message& message) override;
    void translateMessage(const Message& message) override;
    LResult dispatchMessage(const Message& message) override;
    void postQuitMessage(int exitCode) override;
    LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam,
                          LParam lParam) override;

  protected:
    SingleWindowPlatform() = default;
    ~SingleWindowPlatform() override = default;

    // The platform's window, with its caption, for a creation the class allowed (the
    // procedure is filled in afterwards); null when the system will not make it.
    virtual SingleWindow* makeWindow(const std::string& caption, std::uint32_t style, int x, int y,
                                     int width, int height) = 0;
    // Lets the system's side of the window go; the window is deleted afterwards.
    virtual void dropWindow(SingleWindow& window) = 0;
    // Takes the next input message waiting, if any.
    virtual bool takeInput(Message& message) = 0;
    // Whether the armed timer's tick is due; when it is, it is delivered, so the platform
    // counts the next period from here.
    virtual bool takeTimerTick() = 0;

    // The window `handle` stands for, or null.
    SingleWindow* windowFor(void* handle) const;
    // Arms the timer for the window once the platform has scheduled it.
    void armTimer(std::uintptr_t id);
    bool timerArmed() const { return timerArmed_; }
    bool quitPosted() const { return quitPosted_; }
    SingleWindow* window() const { return window_; }

  private:
    WindowClassSlot windowClass_;
    SingleWindow* window_ = nullptr;
    bool timerArmed_ = false;
    std::uintptr_t timerId_ = 0;
    bool quitPosted_ = false;
    int quitCode_ = 0;
};
