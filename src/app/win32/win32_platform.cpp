/*
 * Implements the platform interface on Windows: each method turns the interface's opaque handles
 * and records into their Win32 types and calls the system function of the same name. Every window
 * message reaches the shell through one forwarding procedure, which registerClass points at the
 * shell's procedure before the class exists. peekMessage keeps the whole retrieved MSG, so
 * translateMessage and dispatchMessage rebuild a system message whose time and cursor position are
 * those of the last message peeked. Pixel-format and display-mode records are copied field by
 * field into zeroed system records.
 */
#include "app/win32/win32_platform.h"

#include <cstddef>

#include "app/win32/win32_window_procedure.h"

namespace {

// These helpers turn the interface's opaque handles back into the Win32 types each call needs.
HWND asWindow(WindowHandle window) {
    return static_cast<HWND>(window);
}
HDC asDeviceContext(DeviceContext deviceContext) {
    return static_cast<HDC>(deviceContext);
}
HGLRC asRenderContext(RenderContext renderContext) {
    return static_cast<HGLRC>(renderContext);
}
HINSTANCE asInstance(InstanceHandle instance) {
    return static_cast<HINSTANCE>(instance);
}

// The display-mode record goes over in its 148-byte layout, which ends before the panning
// fields; the system reads the size field and takes the record as that version.
constexpr WORD displayModeRecordSize = 148;
// Stops the build if the SDK's record puts the panning fields elsewhere, since a size of 148 would
// then end the record at a different field.
static_assert(offsetof(DEVMODEA, dmPanningWidth) == displayModeRecordSize,
              "DEVMODEA layout differs from the 148-byte record");

// The program's icon, group 1 in res/drive.rc; the system's application icon if it is missing.
HICON programIcon(HINSTANCE instance) {
    constexpr WORD programIconId = 1;
    const HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(programIconId));
    // Without an icon 1 in the module, the stock icon comes from the system (null instance); the
    // cast lets the stock id pass to the narrow-character function.
    return icon != nullptr ? icon : LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_WINLOGO));
}

// choosePixelFormat and setPixelFormat both build their record here, so the format chosen and the
// format set are described alike.
PIXELFORMATDESCRIPTOR toSystem(const PixelFormatDescriptor& descriptor) {
    PIXELFORMATDESCRIPTOR system{};  // channel counts, shifts, accumulation counts, masks: 0
    system.nSize = descriptor.size;
    system.nVersion = descriptor.version;
    system.dwFlags = descriptor.flags;
    system.iPixelType = descriptor.pixelType;
    system.cColorBits = descriptor.colorBits;
    system.cAccumBits = descriptor.accumBits;
    system.cDepthBits = descriptor.depthBits;
    system.cStencilBits = descriptor.stencilBits;
    system.cAuxBuffers = descriptor.auxBuffers;
    system.iLayerType = descriptor.layerType;
    return system;
}

}  // namespace

// With no owner window the box can appear before any window exists or after it is gone.
int Win32Platform::messageBox(const char* text, const char* caption, std::uint32_t type) {
    return MessageBoxA(nullptr, text, caption, type);
}

InstanceHandle Win32Platform::getModuleHandle() {
    return GetModuleHandleA(nullptr);
}

bool Win32Platform::registerClass(const WindowClass& windowClass) {
    // Stored before registering so messages sent while a window is being created already reach the
    // shell; only one procedure is held, so the last class registered decides where every window's
    // messages go.
    forwardMessagesTo(windowClass.procedure);
    WNDCLASSA system{};  // no extra class or window bytes, no background brush, no menu
    system.style = windowClass.style;
    system.lpfnWndProc = forwardingWindowProc;
    system.hInstance = asInstance(windowClass.instance);
    system.hIcon = programIcon(system.hInstance);
    system.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    system.lpszClassName = windowClass.className;
    // RegisterClassA returns an atom, zero on failure.
    return RegisterClassA(&system) != 0;
}

bool Win32Platform::unregisterClass(const char* className, InstanceHandle instance) {
    return UnregisterClassA(className, asInstance(instance)) != FALSE;
}

std::int32_t Win32Platform::changeDisplaySettings(const DisplayMode* mode, std::uint32_t flags) {
    if (mode == nullptr) {
        // A null record returns the display to the mode stored in the registry.
        return ChangeDisplaySettingsA(nullptr, flags);
    }
    // Only size, field mask, depth, width and height are set; the mask tells the system which of
    // them to apply.
    DEVMODEA record{};
    record.dmSize = displayModeRecordSize;
    record.dmFields = mode->fields;
    record.dmBitsPerPel = mode->bitsPerPel;
    record.dmPelsWidth = mode->pelsWidth;
    record.dmPelsHeight = mode->pelsHeight;
    return ChangeDisplaySettingsA(&record, flags);
}

int Win32Platform::showCursor(bool show) {
    // ShowCursor moves a display counter and the cursor shows only while it is zero or more, so
    // two hides need two shows.
    return ShowCursor(show ? TRUE : FALSE);
}

bool Win32Platform::adjustWindowRectEx(WindowRect& rect, std::uint32_t style, bool hasMenu,
                                       std::uint32_t exStyle) {
    RECT system{rect.left, rect.top, rect.right, rect.bottom};
    // On failure the caller's rect is left untouched; on success it grows by the frame, caption
    // and menu so the client area keeps the asked size.
    if (!AdjustWindowRectEx(&system, style, hasMenu ? TRUE : FALSE, exStyle)) {
        return false;
    }
    rect = WindowRect{system.left, system.top, system.right, system.bottom};
    return true;
}

WindowHandle Win32Platform::createWindowEx(std::uint32_t exStyle, const char* className,
                                           const char* caption, std::uint32_t style, int x, int y,
                                           int width, int height, InstanceHandle instance) {
    // No parent, no menu and no creation data; the class's forwarding procedure handles the
    // window.
    return CreateWindowExA(exStyle, className, caption, style, x, y, width, height, nullptr,
                           nullptr, asInstance(instance), nullptr);
}

bool Win32Platform::destroyWindow(WindowHandle window) {
    return DestroyWindow(asWindow(window)) != FALSE;
}

DeviceContext Win32Platform::getDC(WindowHandle window) {
    return GetDC(asWindow(window));
}

bool Win32Platform::releaseDC(WindowHandle window, DeviceContext deviceContext) {
    return ReleaseDC(asWindow(window), asDeviceContext(deviceContext)) != 0;
}

int Win32Platform::choosePixelFormat(DeviceContext deviceContext,
                                     const PixelFormatDescriptor& descriptor) {
    const PIXELFORMATDESCRIPTOR system = toSystem(descriptor);
    // Returns a one-based format index, or 0 when nothing fits.
    return ChoosePixelFormat(asDeviceContext(deviceContext), &system);
}

bool Win32Platform::setPixelFormat(DeviceContext deviceContext, int format,
                                   const PixelFormatDescriptor& descriptor) {
    const PIXELFORMATDESCRIPTOR system = toSystem(descriptor);
    return SetPixelFormat(asDeviceContext(deviceContext), format, &system) != FALSE;
}

RenderContext Win32Platform::createContext(DeviceContext deviceContext) {
    // The device context needs its pixel format set before a context can be made on it.
    return wglCreateContext(asDeviceContext(deviceContext));
}

bool Win32Platform::makeCurrent(DeviceContext deviceContext, RenderContext renderContext) {
    return wglMakeCurrent(asDeviceContext(deviceContext), asRenderContext(renderContext)) != FALSE;
}

bool Win32Platform::deleteContext(RenderContext renderContext) {
    return wglDeleteContext(asRenderContext(renderContext)) != FALSE;
}

void Win32Platform::showWindow(WindowHandle window, int command) {
    ShowWindow(asWindow(window), command);
}

void Win32Platform::setForegroundWindow(WindowHandle window) {
    SetForegroundWindow(asWindow(window));
}

void Win32Platform::setFocus(WindowHandle window) {
    SetFocus(asWindow(window));
}

bool Win32Platform::setTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) {
    // With no timer procedure, WM_TIMER is posted to the window and arrives through the message
    // loop; a repeated id replaces the timer.
    return SetTimer(asWindow(window), id, milliseconds, nullptr) != 0;
}

bool Win32Platform::killTimer(WindowHandle window, std::uintptr_t id) {
    return KillTimer(asWindow(window), id) != FALSE;
}

bool Win32Platform::peekMessage(Message& message) {
    // A null window takes messages for any window of this thread and thread messages such as
    // WM_QUIT.
    if (!PeekMessageA(&retrieved_, nullptr, 0, 0, PM_REMOVE)) {
        return false;
    }
    message = Message{retrieved_.hwnd, retrieved_.message, retrieved_.wParam, retrieved_.lParam};
    return true;
}

void Win32Platform::waitMessage() {
    WaitMessage();
}

MSG Win32Platform::toSystemMessage(const Message& message) const {
    // Starting from the last retrieved MSG supplies the time and position the interface message
    // does not carry; the four carried fields then override, so an altered message dispatches as
    // given.
    MSG system = retrieved_;
    system.hwnd = asWindow(message.window);
    system.message = message.message;
    system.wParam = message.wParam;
    system.lParam = message.lParam;
    return system;
}

void Win32Platform::translateMessage(const Message& message) {
    const MSG system = toSystemMessage(message);
    TranslateMessage(&system);
}

LResult Win32Platform::dispatchMessage(const Message& message) {
    const MSG system = toSystemMessage(message);
    return DispatchMessageA(&system);
}

void Win32Platform::postQuitMessage(int exitCode) {
    // peekMessage later returns WM_QUIT with exitCode as its wParam.
    PostQuitMessage(exitCode);
}

LResult Win32Platform::defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam,
                                     LParam lParam) {
    return DefWindowProcA(asWindow(window), message, wParam, lParam);
}

bool Win32Platform::swapBuffers(DeviceContext deviceContext) {
    return SwapBuffers(asDeviceContext(deviceContext)) != FALSE;
}

void Win32Platform::raisePriority() {
    SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
}

void Win32Platform::readPads(PadSlots& pads) {
    // pads_ was built over xinputLibrary_, which is declared first and so exists first.
    pads_.read(pads);
}
