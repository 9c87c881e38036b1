// PLATFORM: a web page (Emscripten, WebGL 2): the window is the page's canvas, message boxes
// are the page's own dialogs, the display-mode change is the Fullscreen API, and the window
// timer is the browser's main loop on a 15 ms setTimeout schedule.
//
// EMULATES and LACKS:
// - A page cannot block, so a yes/no box cannot wait for its answer: the start-up asks its
//   questions on the page first and queues the answers (queueAnswer), which the boxes the
//   shell then shows take in order. A box with no queued answer returns 0, as when no box
//   can be shown. Boxes with only OK appear as notices and return IDOK at once.
// - There is no message loop to block in either: each tick of the browser's main loop first
//   hands the input that came since the last tick to the window procedure, then ends the
//   drive if a quit was posted, and otherwise delivers the timer. Input that is polled
//   rather than sent as events (pads, through readPads) is read by the shell on that tick.
// - A hidden tab is a minimised window, and so is a canvas whose WebGL context the browser
//   has taken away (a phone short of memory, a GPU reset): no frame is drawn and the sound
//   fades until the tab shows and the context is back. A context given back holds none of
//   what was made on it: the GL layer forgets its objects and the entry's restore handler
//   sets the scene's state up again, while the drive itself goes on where it was. There is
//   no process priority and no swap control: the browser presents each frame when the tick
//   returns.
//
// DEPENDENCIES: Emscripten (html5.h, its main loop, its WebGL 2 bindings), app/web/gl (the
// program's OpenGL 1.1 and GLU drawn over WebGL 2), web_page.js (the dialogs,
// fullscreen, the page's notices).
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "app/platform.h"
#include "app/window_class_slot.h"

// The one canvas window. A DeviceContext is the same object.
struct WebWindow {
    std::string caption;
    WindowProcedure procedure = nullptr;
    bool shown = false;
    int pixelFormat = 0;
};

class WebPlatform : public Platform {
  public:
    // Called once the drive has ended (a quit was posted); the handler tears down.
    using QuitHandler = void (*)(int exitCode);
    // Called when the browser has given back the lost context, to set the scene up on it.
    using RestoreHandler = void (*)();

    WebPlatform() = default;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    void setQuitHandler(QuitHandler handler) { quitHandler_ = handler; }
    void setRestoreHandler(RestoreHandler handler) { restoreHandler_ = handler; }
    // The answer the next yes/no box takes.
    void queueAnswer(int answer) { answers_.push_back(answer); }
    // Frames drawn so far (timer ticks that reached the swap).
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Timer ticks delivered so far, drawn or not (a hidden tab ticks without drawing).
    std::uint64_t ticksDelivered() const { return ticksDelivered_; }

    // A message from a page event, delivered before the next tick.
    void postMessage(std::uint32_t message, WParam wParam, LParam lParam);
    // One turn of the browser's main loop.
    void runTick();

    // The page's reasons to pause the drive as a minimised window: the tab hidden, the WebGL
    // context lost. WM_ACTIVATE is posted when the two together change.
    void setHidden(bool hidden);
    void contextLost();
    void contextRestored();
    // A key the page heard go down or up.
    void noteKey(int key, bool down);
    // Every key heard down goes up before the next tick: for when the page may not hear
    // them come up (it lost the focus, was frozen or put away).
    void releaseKeys();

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

    void raisePriority() override;

    void readPads(PadSlots& pads) override;

  private:
    WebWindow* windowFor(void* handle) const;
    void listenForInput(bool on);
    void postActivation();
    // One tick's work: the queued messages, then the quit or the timer.
    void dispatchQueued();

    WindowClassSlot windowClass_;

    WebWindow* window_ = nullptr;
    RenderContext context_ = nullptr;
    bool inFullscreen_ = false;

    bool loopRunning_ = false;
    bool timerArmed_ = false;
    std::uintptr_t timerId_ = 0;
    // While a tick runs: when it started, and when it was due.
    bool inTick_ = false;
    double tickStart_ = 0.0;
    double tickDue_ = 0.0;
    double nextDue_ = 0.0;

    std::vector<Message> queue_;
    std::vector<int> answers_;
    bool quitPosted_ = false;
    int quitCode_ = 0;
    QuitHandler quitHandler_ = nullptr;
    RestoreHandler restoreHandler_ = nullptr;
    bool hidden_ = false;
    bool contextLost_ = false;
    bool minimised_ = false;
    std::bitset<256> keysDown_;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t ticksDelivered_ = 0;
};
