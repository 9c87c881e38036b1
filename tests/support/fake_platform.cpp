#include "support/fake_platform.h"

#include <cstdio>
#include <cstring>

#include "app/input/input_state.h"
#include "app/shell_state.h"
#include "app/window_proc.h"
#include "common/key_table.h"

namespace {

// Only the addresses matter: they give four distinct non-null handles.
int windowToken;
int deviceContextToken;
int renderContextToken;
int instanceToken;

std::string hex(std::uint64_t value) {
    char text[24];
    // Lowercase hex without a prefix, so 0x80000000 is logged as 80000000.
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string name(const void* handle) {
    if (handle == nullptr) {
        return "null";
    }
    if (handle == &windowToken) {
        return "window";
    }
    if (handle == &deviceContextToken) {
        return "dc";
    }
    if (handle == &renderContextToken) {
        return "rc";
    }
    if (handle == &instanceToken) {
        return "instance";
    }
    // Any other handle is logged as "?", so a stray handle is visible in the log.
    return "?";
}

// Set by the FakeScene constructor and cleared by its destructor. The three fake entry points
// dereference it, so they must run only while a FakeScene exists.
FakePlatform* scenePlatform = nullptr;

void fakeResizeView(int width, int height) {
    scenePlatform->calls.push_back("resizeView " + std::to_string(width) + " " +
                                   std::to_string(height));
}

bool fakeInitRenderState() {
    scenePlatform->calls.push_back("initRenderState");
    // Fails through the same failing set as the platform calls.
    return scenePlatform->failing.count("initRenderState") == 0;
}

bool fakeDrawFrame() {
    scenePlatform->calls.push_back("drawFrame");
    return true;
}

}  // namespace

WindowHandle FakePlatform::window() {
    return &windowToken;
}
DeviceContext FakePlatform::deviceContext() {
    return &deviceContextToken;
}
RenderContext FakePlatform::renderContext() {
    return &renderContextToken;
}

bool FakePlatform::fails(const std::string& call) {
    return failing.count(call) != 0;
}

// Returns the index of the first call starting with prefix, or -1 if there is none. Tests compare
// these indices to check the order of calls.
int FakePlatform::indexOf(const std::string& prefix) const {
    for (std::size_t index = 0; index < calls.size(); ++index) {
        if (calls[index].compare(0, prefix.size(), prefix) == 0) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// cursorCount must be back at zero, so each showCursor(false) needs a matching showCursor(true)
// for this to hold.
bool FakePlatform::holdsNothing() const {
    return !classRegistered && !displayChanged && cursorCount == 0 && !windowAlive &&
           !deviceContextHeld && !contextAlive && !contextCurrent;
}

int FakePlatform::messageBox(const char* text, const char* caption, std::uint32_t type) {
    boxes.push_back({text, caption, type});
    calls.push_back(std::string("messageBox ") + caption + ": " + text);
    // Answers are consumed in order; once they run out, every box answers IDOK.
    if (answers.empty()) {
        return IDOK;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

InstanceHandle FakePlatform::getModuleHandle() {
    calls.push_back("getModuleHandle");
    return &instanceToken;
}

bool FakePlatform::registerClass(const WindowClass& windowClass) {
    calls.push_back("registerClass " + std::string(windowClass.className) + " style " +
                    hex(windowClass.style) + " " + name(windowClass.instance));
    if (fails("registerClass")) {
        return false;
    }
    registeredClass = windowClass;
    classRegistered = true;
    return true;
}

bool FakePlatform::unregisterClass(const char* className, InstanceHandle instance) {
    calls.push_back("unregisterClass " + std::string(className) + " " + name(instance));
    // As on Windows, a class with a window still alive stays registered.
    if (fails("unregisterClass") || !classRegistered || windowAlive ||
        std::strcmp(className, registeredClass.className) != 0) {
        return false;
    }
    classRegistered = false;
    return true;
}

std::int32_t FakePlatform::changeDisplaySettings(const DisplayMode* mode, std::uint32_t flags) {
    if (mode == nullptr) {
        // Restoring always succeeds and cannot be made to fail.
        calls.push_back("changeDisplaySettings restore " + hex(flags));
        displayChanged = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    calls.push_back("changeDisplaySettings " + std::to_string(mode->pelsWidth) + "x" +
                    std::to_string(mode->pelsHeight) + "x" + std::to_string(mode->bitsPerPel) +
                    " fields " + hex(mode->fields) + " flags " + hex(flags));
    // The requested mode is kept even when the change is made to fail, so a test can check what
    // was asked for.
    requestedMode = *mode;
    if (fails("changeDisplaySettings")) {
        return DISP_CHANGE_BADMODE;
    }
    displayChanged = true;
    return DISP_CHANGE_SUCCESSFUL;
}

int FakePlatform::showCursor(bool show) {
    calls.push_back(show ? "showCursor true" : "showCursor false");
    cursorCount += show ? 1 : -1;
    return cursorCount;
}

bool FakePlatform::adjustWindowRectEx(WindowRect& rect, std::uint32_t style, bool hasMenu,
                                      std::uint32_t exStyle) {
    calls.push_back("adjustWindowRectEx style " + hex(style) + " ex " + hex(exStyle) +
                    (hasMenu ? " menu" : " no menu"));
    // Only non-popup styles gain a frame. If frameSide were 8 and frameTop 31, a client rect from
    // 0,0 to 640,480 would become -8,-31 to 648,488. A popup rect is left unchanged.
    if ((style & WS_POPUP) == 0) {
        rect.left -= frameSide;
        rect.right += frameSide;
        rect.top -= frameTop;
        rect.bottom += frameSide;
    }
    return true;
}

WindowHandle FakePlatform::createWindowEx(std::uint32_t exStyle, const char* className,
                                          const char* caption, std::uint32_t style, int x, int y,
                                          int width, int height, InstanceHandle instance) {
    calls.push_back("createWindowEx " + std::string(className) + " \"" + caption + "\" ex " +
                    hex(exStyle) + " style " + hex(style) + " at " + std::to_string(x) + "," +
                    std::to_string(y) + " size " + std::to_string(width) + "x" +
                    std::to_string(height) + " " + name(instance));
    // Creation also fails when no class is registered.
    if (fails("createWindowEx") || !classRegistered) {
        return nullptr;
    }
    // The window counts as alive before WM_CREATE is sent, so the procedure handles that message
    // on a live window.
    windowAlive = true;
    windowExStyle = exStyle;
    windowStyle = style;
    windowX = x;
    windowY = y;
    windowOuterWidth = width;
    windowOuterHeight = height;
    // As on Windows, a window whose WM_CREATE answers -1 is destroyed before it is handed out.
    if (registeredClass.procedure(window(), WM_CREATE, 0, 0) == -1) {
        windowAlive = false;
        timerArmed = false;
        return nullptr;
    }
    return window();
}

bool FakePlatform::destroyWindow(WindowHandle handle) {
    calls.push_back("destroyWindow " + name(handle));
    // Fails for any other handle and for a window already destroyed, so a second destroy returns
    // false.
    if (fails("destroyWindow") || handle != window() || !windowAlive) {
        return false;
    }
    windowAlive = false;
    timerArmed = false;
    return true;
}

DeviceContext FakePlatform::getDC(WindowHandle handle) {
    calls.push_back("getDC " + name(handle));
    if (fails("getDC") || handle != window()) {
        return nullptr;
    }
    deviceContextHeld = true;
    return deviceContext();
}

bool FakePlatform::releaseDC(WindowHandle handle, DeviceContext context) {
    calls.push_back("releaseDC " + name(handle) + " " + name(context));
    if (fails("releaseDC") || context != deviceContext() || !deviceContextHeld) {
        return false;
    }
    deviceContextHeld = false;
    return true;
}

int FakePlatform::choosePixelFormat(DeviceContext context,
                                    const PixelFormatDescriptor& descriptor) {
    calls.push_back("choosePixelFormat " + name(context));
    chosenFormat = descriptor;
    // chosenFormat is recorded even on failure. Zero is the failure result; the success value is
    // nonzero.
    return fails("choosePixelFormat") ? 0 : 7;
}

bool FakePlatform::setPixelFormat(DeviceContext context, int format, const PixelFormatDescriptor&) {
    calls.push_back("setPixelFormat " + name(context) + " " + std::to_string(format));
    // Changes no state; it only logs and answers.
    return !fails("setPixelFormat");
}

RenderContext FakePlatform::createContext(DeviceContext context) {
    calls.push_back("createContext " + name(context));
    if (fails("createContext")) {
        return nullptr;
    }
    contextAlive = true;
    return renderContext();
}

bool FakePlatform::makeCurrent(DeviceContext context, RenderContext render) {
    calls.push_back("makeCurrent " + name(context) + " " + name(render));
    // Releasing the current context is failed through its own key, "makeCurrent(null)", so a test
    // can fail activation and release separately.
    if (context == nullptr && render == nullptr) {
        if (fails("makeCurrent(null)")) {
            return false;
        }
        contextCurrent = false;
        return true;
    }
    // Activation also fails when no context is alive.
    if (fails("makeCurrent") || !contextAlive) {
        return false;
    }
    contextCurrent = true;
    return true;
}

bool FakePlatform::deleteContext(RenderContext render) {
    calls.push_back("deleteContext " + name(render));
    if (fails("deleteContext") || render != renderContext() || !contextAlive) {
        return false;
    }
    contextAlive = false;
    // Deleting the context also leaves nothing current.
    contextCurrent = false;
    return true;
}

void FakePlatform::showWindow(WindowHandle handle, int command) {
    calls.push_back("showWindow " + name(handle) + " " + std::to_string(command));
}

void FakePlatform::setForegroundWindow(WindowHandle handle) {
    calls.push_back("setForegroundWindow " + name(handle));
}

void FakePlatform::setFocus(WindowHandle handle) {
    calls.push_back("setFocus " + name(handle));
}

bool FakePlatform::setTimer(WindowHandle handle, std::uintptr_t id, std::uint32_t milliseconds) {
    calls.push_back("setTimer " + name(handle) + " " + std::to_string(id) + " " +
                    std::to_string(milliseconds));
    // Either every timer fails, or only one whose period matches; for example, the key "setTimer
    // 15" fails only a 15 ms timer.
    if (fails("setTimer") || fails("setTimer " + std::to_string(milliseconds))) {
        return false;
    }
    timerArmed = true;
    timerPeriod = milliseconds;
    return true;
}

bool FakePlatform::killTimer(WindowHandle handle, std::uintptr_t id) {
    calls.push_back("killTimer " + name(handle) + " " + std::to_string(id));
    // Returns whether a timer was armed. It cannot be made to fail.
    const bool wasArmed = timerArmed;
    timerArmed = false;
    return wasArmed;
}

bool FakePlatform::peekMessage(Message& message) {
    calls.push_back("peekMessage");
    message = Message{};
    // A posted quit is delivered once, ahead of any queued message, with its exit code in wParam.
    if (quitPosted) {
        quitPosted = false;
        message.message = WM_QUIT;
        message.wParam = static_cast<WParam>(quitCode_);
        return true;
    }
    if (queue.empty()) {
        return false;
    }
    message = queue.front();
    queue.pop_front();
    return true;
}

// Nothing more will ever come once the script is used up: the wait ends the run with a quit
// whose code no real way out gives.
void FakePlatform::waitMessage() {
    calls.push_back("waitMessage");
    if (queue.empty() && !quitPosted) {
        // ranDry lets a test tell a script that ran out from a real quit.
        ranDry = true;
        quitPosted = true;
        quitCode_ = 0xDEAD;
    }
}

void FakePlatform::translateMessage(const Message& message) {
    calls.push_back("translateMessage " + hex(message.message));
}

LResult FakePlatform::dispatchMessage(const Message& message) {
    calls.push_back("dispatchMessage " + hex(message.message));
    // Goes straight to the procedure stored by the last successful registerClass.
    return registeredClass.procedure(message.window, message.message, message.wParam,
                                     message.lParam);
}

void FakePlatform::postQuitMessage(int exitCode) {
    calls.push_back("postQuitMessage " + std::to_string(exitCode));
    quitPosted = true;
    quitCode_ = exitCode;
}

LResult FakePlatform::defWindowProc(WindowHandle handle, std::uint32_t message, WParam wParam,
                                    LParam lParam) {
    calls.push_back("defWindowProc " + hex(message));
    // Each message passed here is kept for checking, and the answer is the configurable
    // defaultResult.
    defaultHandled.push_back({handle, message, wParam, lParam});
    return defaultResult;
}

bool FakePlatform::swapBuffers(DeviceContext context) {
    calls.push_back("swapBuffers " + name(context));
    return true;
}

void FakePlatform::raisePriority() {
    calls.push_back("raisePriority");
}

FakeScene::FakeScene(FakePlatform& platform)
    : entryPoints{fakeResizeView, fakeInitRenderState, fakeDrawFrame} {
    // The shell and input state are reset before wiring, so each scene starts from fresh state.
    shell = ShellState{};
    shell.platform = &platform;
    resetInput();
    scenePlatform = &platform;
    shell.scene = entryPoints;
    shell.windowProcedure = windowProc;
}

FakeScene::~FakeScene() {
    // The shell is reset so that nothing keeps pointing at the platform after the scene ends.
    shell = ShellState{};
    scenePlatform = nullptr;
}

LParam makeLParam(unsigned low, unsigned high) {
    // Packs two 16-bit halves and drops any higher bits. For example, makeLParam(640, 480) gives
    // 0x01E00280.
    return static_cast<LParam>((high & 0xFFFFu) << 16 | (low & 0xFFFFu));
}
