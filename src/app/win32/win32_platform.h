// PLATFORM: Windows (Win32, GDI, WGL). Each service is the system call of the same name.
//
// EMULATES: nothing; the platform interface is this system's own, and the shell's message
// and style names are those of windows.h.
//
// LACKS: nothing the interface asks for. Pads come through XInput, loaded at run time; when
// no XInput library is there the program plays with the keyboard alone.
//
// DEPENDENCIES: user32, gdi32, opengl32 and glu32; XInput (xinput1_4, xinput1_3 or
// xinput9_1_0) when present. Built with MSVC, or with mingw-w64 (cmake/mingw-w64.cmake).
#pragma once

#include "app/win32/windows_api.h"
// windows.h first, so the shell's message and style names are Windows' own.
#include "app/platform.h"
#include "app/win32/win32_xinput_library.h"

class Win32Platform : public Platform {
  public:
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

    void readPads(PadSlots& pads) override;

  private:
    // The message last retrieved, so dispatching hands the system its time and position too.
    MSG retrieved_{};
    MSG toSystemMessage(const Message& message) const;

    Win32XInputLibrary xinputLibrary_;
    XInputPads pads_{xinputLibrary_};
};
