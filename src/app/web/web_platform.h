// PLATFORM: a web page (Emscripten, WebGL 2): the window is the page's canvas, message boxes
// are the page's own dialogs, the display-mode change is the Fullscreen API, and the window
// timer is the browser's main loop on a 15 ms setTimeout schedule.
//
// EMULATES the window class, the one window and the queue's order as SingleWindowPlatform
// keeps them for every such platform, and besides, and LACKS:
// - A page cannot block, so a yes/no box cannot wait for its answer: the start-up asks its
//   questions on the page first and queues the answers (queueAnswer), which the boxes the
//   shell then shows take in order. A box with no queued answer returns 0, as when no box
//   can be shown. Boxes with only OK appear as notices and return IDOK at once.
// - There is no message loop to block in either: the browser's main loop is the window
//   timer, and each of its turns runs the program's tick (the tick handler), which takes the
//   input that came since the last turn, then a posted quit, then the timer's one tick.
//   Nothing ever waits for a message. Input that is polled rather than sent as events (pads,
//   through readPads) is read by the shell on that tick.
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
#include <deque>
#include <string>
#include <vector>

#include "app/single_window_platform.h"

// The one canvas window. A DeviceContext is the same object.
struct WebWindow : SingleWindow {
    bool shown = false;
    int pixelFormat = 0;
};

class WebPlatform : public SingleWindowPlatform {
  public:
    // Runs the program's tick, from each turn of the browser's main loop.
    using TickHandler = void (*)();
    // Called when the browser has given back the lost context, to set the scene up on it.
    using RestoreHandler = void (*)();

    WebPlatform() = default;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    void setTickHandler(TickHandler handler) { tickHandler_ = handler; }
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
    // Whether the browser's main loop runs (the window's timer is set).
    bool loopRunning() const { return loopRunning_; }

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
    LResult dispatchMessage(const Message& message) override;

    bool swapBuffers(DeviceContext deviceContext) override;

    void raisePriority() override;

    void readPads(PadSlots& pads) override;

  protected:
    SingleWindow* makeWindow(const std::string& caption, std::uint32_t style, int x, int y,
                             int width, int height) override;
    void dropWindow(SingleWindow& window) override;
    bool takeInput(Message& message) override;
    bool takeTimerTick() override;

  private:
    WebWindow* windowFor(void* handle) const;
    void listenForInput(bool on);
    void stopLoop();
    void postActivation();

    RenderContext context_ = nullptr;
    bool inFullscreen_ = false;

    bool loopRunning_ = false;
    // While a tick runs: when it started, when it was due, and whether the timer's tick has
    // been delivered.
    bool inTick_ = false;
    bool tickDelivered_ = false;
    double tickStart_ = 0.0;
    double tickDue_ = 0.0;
    double nextDue_ = 0.0;

    std::deque<Message> queue_;
    std::vector<int> answers_;
    TickHandler tickHandler_ = nullptr;
    RestoreHandler restoreHandler_ = nullptr;
    bool hidden_ = false;
    bool contextLost_ = false;
    bool minimised_ = false;
    std::bitset<256> keysDown_;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t ticksDelivered_ = 0;
};

// The page's one platform, the entry's (web_main.cpp).
const WebPlatform& pagePlatform();
