// The services the shell asks of the system it runs on. The shell's logic (entry, window
// creation and teardown, window procedure) is written once against this interface; each
// platform implements it thinly, one call to one service, and the tests use a recording fake.
// Names, arguments and results follow the Windows calls they stand for.
#pragma once

#include <cstdint>

#include "app/input/pad_state.h"
#include "app/window_codes.h"

using InstanceHandle = void*;
using WindowHandle = void*;
using DeviceContext = void*;
using RenderContext = void*;

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

using WindowProcedure = LResult (*)(WindowHandle window, std::uint32_t message, WParam wParam,
                                    LParam lParam);

// One queued message, as the loop retrieves and dispatches it.
struct Message {
    WindowHandle window = nullptr;
    std::uint32_t message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

// The window class. A platform also gives it the program's icon and the arrow cursor, no
// background brush and no menu.
struct WindowClass {
    std::uint32_t style = 0;  // CS_*
    WindowProcedure procedure = nullptr;
    InstanceHandle instance = nullptr;
    const char* className = nullptr;
};

// A display mode to switch to; only the fields named in `fields` (DM_*) are requested.
struct DisplayMode {
    std::uint32_t fields = 0;
    std::uint32_t bitsPerPel = 0;
    std::uint32_t pelsWidth = 0;
    std::uint32_t pelsHeight = 0;
};

struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The pixel format asked for. Every field a Windows descriptor has beyond these is zero:
// no per-channel counts or shifts, no accumulation counts, no masks.
struct PixelFormatDescriptor {
    std::uint16_t size = 0;
    std::uint16_t version = 0;
    std::uint32_t flags = 0;  // PFD_*
    std::uint8_t pixelType = 0;
    std::uint8_t colorBits = 0;
    std::uint8_t accumBits = 0;
    std::uint8_t depthBits = 0;
    std::uint8_t stencilBits = 0;
    std::uint8_t auxBuffers = 0;
    std::uint8_t layerType = 0;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // A message box with no owner window; `type` holds MB_* buttons and icon. Returns the
    // answer (IDOK, IDYES, IDNO), or 0 when no box could be shown.
    virtual int messageBox(const char* text, const char* caption, std::uint32_t type) = 0;

    virtual InstanceHandle getModuleHandle() = 0;
    virtual bool registerClass(const WindowClass& windowClass) = 0;
    virtual bool unregisterClass(const char* className, InstanceHandle instance) = 0;

    // Switches the display to `mode` (flags CDS_FULLSCREEN) or, with null and 0, back to the
    // user's own mode. Returns DISP_CHANGE_SUCCESSFUL or a failure code.
    virtual std::int32_t changeDisplaySettings(const DisplayMode* mode, std::uint32_t flags) = 0;
    // Returns the new display count of the cursor, as Windows does.
    virtual int showCursor(bool show) = 0;

    // Grows a client rectangle into the window rectangle for the given styles.
    virtual bool adjustWindowRectEx(WindowRect& rect, std::uint32_t style, bool hasMenu,
                                    std::uint32_t exStyle) = 0;
    // Creates the window hidden at (x, y) with the given outer size. The class's window
    // procedure receives WM_CREATE before this returns. Null on failure.
    virtual WindowHandle createWindowEx(std::uint32_t exStyle, const char* className,
                                        const char* caption, std::uint32_t style, int x, int y,
                                        int width, int height, InstanceHandle instance) = 0;
    virtual bool destroyWindow(WindowHandle window) = 0;

    virtual DeviceContext getDC(WindowHandle window) = 0;
    virtual bool releaseDC(WindowHandle window, DeviceContext deviceContext) = 0;

    // Returns a format number, 0 when none fits.
    virtual int choosePixelFormat(DeviceContext deviceContext,
                                  const PixelFormatDescriptor& descriptor) = 0;
    virtual bool setPixelFormat(DeviceContext deviceContext, int format,
                                const PixelFormatDescriptor& descriptor) = 0;

    virtual RenderContext createContext(DeviceContext deviceContext) = 0;
    // With two nulls, makes no context current.
    virtual bool makeCurrent(DeviceContext deviceContext, RenderContext renderContext) = 0;
    virtual bool deleteContext(RenderContext renderContext) = 0;

    virtual void showWindow(WindowHandle window, int command) = 0;
    virtual void setForegroundWindow(WindowHandle window) = 0;
    virtual void setFocus(WindowHandle window) = 0;

    // A repeating window timer: WM_TIMER (wParam = id) every `milliseconds` until killed;
    // setting it again restarts its period.
    virtual bool setTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) = 0;
    virtual bool killTimer(WindowHandle window, std::uintptr_t id) = 0;

    // Takes the next message waiting, if there is one: input first, then a posted quit
    // (WM_QUIT, whose wParam carries the exit code), then the timer's tick when it is due.
    virtual bool peekMessage(Message& message) = 0;
    // Waits until a message is waiting. A platform whose loop is owned by someone else (the
    // page, where the browser calls each tick) never waits.
    virtual void waitMessage() = 0;
    // Waits for the next message and takes it. Returns false when it is WM_QUIT, true
    // otherwise.
    bool getMessage(Message& message) {
        while (!peekMessage(message)) {
            waitMessage();
        }
        return message.message != WM_QUIT;
    }
    virtual void translateMessage(const Message& message) = 0;
    // Hands the message to its window's procedure and returns its result.
    virtual LResult dispatchMessage(const Message& message) = 0;
    virtual void postQuitMessage(int exitCode) = 0;
    virtual LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam,
                                  LParam lParam) = 0;

    virtual bool swapBuffers(DeviceContext deviceContext) = 0;

    // Runs the process at a raised (high) priority where the system permits it; silently
    // keeps the normal one otherwise.
    virtual void raisePriority() = 0;

    // Reports the pads connected now, each in its own slot; empty slots are not connected.
    // Called once per frame tick. A platform without pads keeps this: no pad at all.
    virtual void readPads(PadSlots& pads) { pads = PadSlots{}; }
};
