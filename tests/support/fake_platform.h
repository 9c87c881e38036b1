// A recording stand-in for the shell's platform. Every call is logged in order as a short
// line (see `calls`); a call named in `failing` fails the way the real one would; message
// boxes take their answers from `answers`; peekMessage hands out a posted quit first, then
// `queue`. The window's messages go to the registered window procedure, as on a real system.
// FakeScene puts logging stand-ins for the scene's operations in place.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/platform.h"
#include "app/scene_calls.h"

struct FakeMessageBox {
    std::string text;
    std::string caption;
    std::uint32_t type = 0;
};

class FakePlatform : public Platform {
  public:
    // Script.
    // Call names; "makeCurrent(null)" is the release, "setTimer 15" the timer at that period.
    std::set<std::string> failing;
    std::deque<int> answers;  // IDOK once they run out
    std::deque<Message> queue;
    PadSlots pads;  // what readPads reports (not logged in `calls`)
    LResult defaultResult = 0x5A5A;

    // What happened.
    std::vector<std::string> calls;
    std::vector<FakeMessageBox> boxes;
    WindowClass registeredClass;
    bool classRegistered = false;
    bool displayChanged = false;
    DisplayMode requestedMode;
    int cursorCount = 0;
    bool windowAlive = false;
    std::uint32_t windowExStyle = 0;
    std::uint32_t windowStyle = 0;
    int windowX = -1;
    int windowY = -1;
    int windowOuterWidth = 0;
    int windowOuterHeight = 0;
    bool deviceContextHeld = false;
    PixelFormatDescriptor chosenFormat;
    bool contextAlive = false;
    bool contextCurrent = false;
    bool timerArmed = false;
    std::uint32_t timerPeriod = 0;
    bool quitPosted = false;
    bool ranDry = false;  // the loop waited with nothing left to hand out
    std::vector<Message> defaultHandled;

    // The handles the fake hands out.
    static WindowHandle window();
    static DeviceContext deviceContext();
    static RenderContext renderContext();

    // The window frame that adjustWindowRectEx adds around a windowed client area.
    static constexpr int frameSide = 8;
    static constexpr int frameTop = 31;

    // Index in `calls` of the first line that starts with `prefix`, or -1.
    int indexOf(const std::string& prefix) const;
    bool holdsNothing() const;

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
    bool peekMessage(Message& message) override;
    void waitMessage() override;
    void translateMessage(const Message& message) override;
    LResult dispatchMessage(const Message& message) override;
    void postQuitMessage(int exitCode) override;
    LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam,
                          LParam lParam) override;
    bool swapBuffers(DeviceContext deviceContext) override;
    void raisePriority() override;
    void readPads(PadSlots& slots) override { slots = pads; }

  private:
    bool fails(const std::string& name);
    int quitCode_ = 0;
};

// Points the shell at `platform` with a fresh shell state, key table and pad memory, and at
// stand-ins for the scene's operations that log "resizeView W H", "initRenderState" (failing
// when "initRenderState" is in `failing`) and "drawFrame" into the platform's calls. Hand
// `entryPoints` to runProgram. The shell state is cleared again when the guard goes.
struct FakeScene {
    SceneCalls entryPoints;

    explicit FakeScene(FakePlatform& platform);
    ~FakeScene();
    FakeScene(const FakeScene&) = delete;
    FakeScene& operator=(const FakeScene&) = delete;
};

// A WM_SIZE/lParam-style pair of 16-bit halves.
LParam makeLParam(unsigned low, unsigned high);
