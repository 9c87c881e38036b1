/*
 * Holds what every one-window platform shares: the window class, the one window, the timer id and
 * armed flag, and a posted quit. Making and dropping the window, taking input and deciding timer
 * ticks are left to the derived platform's makeWindow, dropWindow, takeInput and takeTimerTick. A
 * window handle and a device context are both the SingleWindow pointer itself, so windowFor checks
 * either one. peekMessage gives platform input first, then a posted quit, then a due timer tick.
 */
#include "app/single_window_platform.h"

InstanceHandle SingleWindowPlatform::getModuleHandle() {
    // Any non-null value will do: there is one program module.
    return this;
}

bool SingleWindowPlatform::registerClass(const WindowClass& windowClass) {
    return windowClass_.add(windowClass);
}

bool SingleWindowPlatform::unregisterClass(const char* className, InstanceHandle instance) {
    return windowClass_.remove(className, instance, window_ != nullptr);
}

// The window is sized by its client area; the system adds any frame itself.
bool SingleWindowPlatform::adjustWindowRectEx(WindowRect&, std::uint32_t, bool, std::uint32_t) {
    return true;
}

SingleWindow* SingleWindowPlatform::windowFor(void* handle) const {
    // A null or foreign handle gives nullptr, so every call made with it fails without touching
    // the window.
    return handle != nullptr && handle == window_ ? window_ : nullptr;
}

WindowHandle SingleWindowPlatform::createWindowEx(std::uint32_t, const char* className,
                                                  const char* caption, std::uint32_t style, int x,
                                                  int y, int width, int height, InstanceHandle) {
    // Only one window can exist at a time, and a zero or negative size is refused before the
    // platform is asked.
    if (!windowClass_.holds(className) || window_ != nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    SingleWindow* window =
        makeWindow(caption != nullptr ? caption : "", style, x, y, width, height);
    if (window == nullptr) {
        return nullptr;
    }
    window->procedure = windowClass_.procedure();
    // window_ is set before WM_CREATE, so the procedure can already pass its handle to calls that
    // go through windowFor.
    window_ = window;
    if (window->procedure(window, WM_CREATE, 0, 0) == -1) {
        // A WM_CREATE result of -1 refuses creation, and the window is torn down by the same path
        // as any other, dropWindow included.
        destroyWindow(window);
        return nullptr;
    }
    return window;
}

bool SingleWindowPlatform::destroyWindow(WindowHandle handle) {
    SingleWindow* window = windowFor(handle);
    if (window == nullptr) {
        return false;
    }
    // dropWindow runs before delete, while the derived part of the window still exists.
    dropWindow(*window);
    delete window;
    window_ = nullptr;
    // A timer never outlives its window.
    timerArmed_ = false;
    return true;
}

DeviceContext SingleWindowPlatform::getDC(WindowHandle handle) {
    return windowFor(handle);
}

bool SingleWindowPlatform::releaseDC(WindowHandle handle, DeviceContext deviceContext) {
    // Succeeds only when the context given is the handle itself, which is what getDC hands out.
    return windowFor(handle) != nullptr && deviceContext == handle;
}

void SingleWindowPlatform::armTimer(std::uintptr_t id) {
    timerArmed_ = true;
    timerId_ = id;
}

bool SingleWindowPlatform::killTimer(WindowHandle handle, std::uintptr_t id) {
    // Only the one armed id can be killed: armTimer keeps a single id, so a later setTimer
    // replaces the earlier one.
    if (windowFor(handle) == nullptr || !timerArmed_ || timerId_ != id) {
        return false;
    }
    timerArmed_ = false;
    return true;
}

bool SingleWindowPlatform::peekMessage(Message& message) {
    // A posted quit and timer ticks wait until takeInput has nothing more to give.
    if (takeInput(message)) {
        return true;
    }
    message = Message{};
    if (quitPosted_) {
        // The quit is handed out once.
        quitPosted_ = false;
        message.message = WM_QUIT;
        message.wParam = static_cast<WParam>(quitCode_);
        return true;
    }
    if (timerArmed_ && window_ != nullptr && takeTimerTick()) {
        message.window = window_;
        message.message = WM_TIMER;
        message.wParam = timerId_;
        return true;
    }
    return false;
}

void SingleWindowPlatform::translateMessage(const Message&) {}

LResult SingleWindowPlatform::dispatchMessage(const Message& message) {
    // A message whose window is not the current one, such as WM_QUIT with its null window, is not
    // dispatched and gives 0.
    SingleWindow* window = windowFor(message.window);
    if (window == nullptr) {
        return 0;
    }
    return window->procedure(window, message.message, message.wParam, message.lParam);
}

void SingleWindowPlatform::postQuitMessage(int exitCode) {
    quitPosted_ = true;
    quitCode_ = exitCode;
}

// There is no default handling: every message left to this gives 0.
LResult SingleWindowPlatform::defWindowProc(WindowHandle, std::uint32_t, WParam, LParam) {
    return 0;
}
