// The SDL platform on SDL's display-less dummy video driver: SDL events become the shell's
// messages, the deadline timer, the order of input, quit and ticks, the exact display mode,
// and the window class and window rules.
#include "app/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <vector>

#include "app/sdl/sdl_key_codes.h"

namespace {

std::vector<Message> received;
LResult createAnswer = 0;  // what the procedure answers to WM_CREATE

LResult recordingProcedure(WindowHandle window, std::uint32_t message, WParam wParam,
                           LParam lParam) {
    received.push_back({window, message, wParam, lParam});
    return message == WM_CREATE ? createAnswer : 0;
}

class SdlPlatformTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        received.clear();
        createAnswer = 0;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        windowClass.style = CS_OWNDC;
        windowClass.procedure = recordingProcedure;
        windowClass.instance = platform.getModuleHandle();
        windowClass.className = "OpenGL";
        ASSERT_TRUE(platform.registerClass(windowClass));
        window = platform.createWindowEx(0, "OpenGL", "Drive", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                                         windowClass.instance);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // The request for exactly `current`, as the shell makes it.
    static DisplayMode requestFor(const SDL_DisplayMode& current) {
        DisplayMode mode;
        mode.fields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        mode.bitsPerPel = SDL_BYTESPERPIXEL(current.format) * 8;
        mode.pelsWidth = static_cast<std::uint32_t>(current.w);
        mode.pelsHeight = static_cast<std::uint32_t>(current.h);
        return mode;
    }

    SDL_Window* sdlWindow() const { return static_cast<SdlWindow*>(window)->sdl; }

    void pushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event = {};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(sdlWindow());
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }

    void pushWindowEvent(Uint8 which, int data1 = 0, int data2 = 0) {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(sdlWindow());
        event.window.event = which;
        event.window.data1 = data1;
        event.window.data2 = data2;
        SDL_PushEvent(&event);
    }

    SdlPlatform platform;
    WindowClass windowClass;
    WindowHandle window = nullptr;
};

TEST_F(SdlPlatformTest, EventsBecomeWindowMessages) {
    pushKey(SDL_KEYDOWN, SDLK_UP);
    pushKey(SDL_KEYUP, SDLK_F12);
    pushKey(SDL_KEYDOWN, SDLK_F4, KMOD_LALT);    // a system key: Alt is held
    pushKey(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);  // Alt itself
    pushKey(SDL_KEYDOWN, SDLK_F10);              // F10 is a system key on its own
    pushKey(SDL_KEYUP, SDLK_F10);
    pushKey(SDL_KEYDOWN, SDLK_APPLICATION);  // no virtual-key code: dropped
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: no frames yet
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // visible without focus: frames go on
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 0);
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);  // nothing the program handles: dropped
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;  // asked to end from outside: as the close box
    SDL_PushEvent(&quit);

    struct Expected {
        std::uint32_t message;
        WParam wParam;
        LParam lParam;
    };
    const Expected expected[] = {
        {WM_KEYDOWN, 0x26, 0},
        {WM_KEYUP, 0x7B, 0},
        {WM_SYSKEYDOWN, 0x73, 0},
        {WM_SYSKEYDOWN, 0x12, 0},
        {WM_SYSKEYDOWN, 0x79, 0},
        {WM_SYSKEYUP, 0x79, 0},
        {WM_ACTIVATE, WParam{1} << 16 | WA_INACTIVE, 0},
        {WM_ACTIVATE, WParam{1} << 16 | WA_INACTIVE, 0},
        {WM_ACTIVATE, WParam{1} << 16 | WA_ACTIVE, 0},
        {WM_ACTIVATE, WA_ACTIVE, 0},
        {WM_ACTIVATE, WA_INACTIVE, 0},
        {WM_SIZE, 0, 640},
        {WM_CLOSE, 0, 0},
        {WM_CLOSE, 0, 0},
    };
    for (const Expected& want : expected) {
        Message message;
        ASSERT_TRUE(platform.getMessage(message));
        EXPECT_EQ(message.window, window);
        EXPECT_EQ(message.message, want.message);
        EXPECT_EQ(message.wParam, want.wParam) << std::hex << want.message;
        EXPECT_EQ(message.lParam, want.lParam) << std::hex << want.message;
        platform.dispatchMessage(message);
    }
    EXPECT_EQ(received.size(), 1u + std::size(expected));  // WM_CREATE, then each one
}

TEST_F(SdlPlatformTest, InputComesBeforeAPostedQuitAndTheQuitBeforeATick) {
    platform.setTimer(window, 1, 1);
    SDL_Delay(5);  // the tick is due
    pushKey(SDL_KEYDOWN, SDLK_LEFT);
    platform.postQuitMessage(3);

    Message message;
    ASSERT_TRUE(platform.getMessage(message));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    EXPECT_FALSE(platform.getMessage(message));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);  // the exit code
    ASSERT_TRUE(platform.getMessage(message));
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wParam, 1u);
}

TEST_F(SdlPlatformTest, TimerTicksNoSoonerThanItsPeriodAndStopsWhenKilled) {
    for (const std::uint32_t period : {16u, 15u}) {
        const Uint64 start = SDL_GetPerformanceCounter();
        ASSERT_TRUE(platform.setTimer(window, 1, period));
        Message message;
        ASSERT_TRUE(platform.getMessage(message));
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        EXPECT_EQ(message.message, WM_TIMER);
        EXPECT_GE(elapsed, period - 0.01);
        EXPECT_LT(elapsed, period + 500.0);  // only bounds a wait that never ends
    }
    EXPECT_TRUE(platform.killTimer(window, 1));
    EXPECT_FALSE(platform.killTimer(window, 1));

    // With no timer the loop waits for events alone.
    pushKey(SDL_KEYUP, SDLK_DOWN);
    Message message;
    ASSERT_TRUE(platform.getMessage(message));
    EXPECT_EQ(message.message, WM_KEYUP);
}

TEST_F(SdlPlatformTest, FullscreenNeedsTheExactModeAmongTheDisplays) {
    SDL_DisplayMode current;
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &current), 0);
    DisplayMode mode = requestFor(current);
    EXPECT_EQ(platform.changeDisplaySettings(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);

    mode.pelsWidth += 1;
    EXPECT_EQ(platform.changeDisplaySettings(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    mode.pelsWidth -= 1;
    mode.bitsPerPel = 8;
    EXPECT_EQ(platform.changeDisplaySettings(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    EXPECT_EQ(platform.changeDisplaySettings(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
}

// A popup window is fullscreen only after the mode change was accepted, and leaves
// fullscreen when the user's mode is restored.
TEST_F(SdlPlatformTest, APopupWindowIsFullscreenOnlyInTheAcceptedMode) {
    SDL_DisplayMode current;
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &current), 0);
    const DisplayMode mode = requestFor(current);
    const std::uint32_t popup = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

    for (const bool accepted : {false, true}) {
        ASSERT_TRUE(platform.destroyWindow(window));
        if (accepted) {
            ASSERT_EQ(platform.changeDisplaySettings(&mode, CDS_FULLSCREEN),
                      DISP_CHANGE_SUCCESSFUL);
        }
        window = platform.createWindowEx(0, "OpenGL", "Drive", popup, 0, 0, current.w, current.h,
                                         windowClass.instance);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        const bool fullscreen = (SDL_GetWindowFlags(sdlWindow()) & SDL_WINDOW_FULLSCREEN) != 0;
        EXPECT_EQ(fullscreen, accepted);
    }
    EXPECT_EQ(platform.changeDisplaySettings(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
}

// As on Windows, a window whose procedure answers -1 to WM_CREATE is destroyed and not
// handed out; any other answer keeps it.
TEST_F(SdlPlatformTest, AWindowRefusedAtCreationIsGone) {
    for (const LResult answer : {LResult{-1}, LResult{1}}) {
        ASSERT_TRUE(platform.destroyWindow(window));
        createAnswer = answer;
        window = platform.createWindowEx(0, "OpenGL", "Drive", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                                         windowClass.instance);
        if (answer == -1) {
            EXPECT_EQ(window, nullptr);
            // No window is left behind: the class can go, and a window can be made again.
            EXPECT_TRUE(platform.unregisterClass("OpenGL", windowClass.instance));
            ASSERT_TRUE(platform.registerClass(windowClass));
            createAnswer = 0;
            window = platform.createWindowEx(0, "OpenGL", "Drive", WS_OVERLAPPEDWINDOW, 0, 0, 800,
                                             600, windowClass.instance);
        }
        ASSERT_NE(window, nullptr) << answer;
    }
}

TEST_F(SdlPlatformTest, ClassAndWindowFollowTheSystemsRules) {
    // The window procedure saw WM_CREATE while the window was being made.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_CREATE);
    EXPECT_EQ(received[0].window, window);
    EXPECT_FALSE(platform.registerClass(windowClass));  // already registered
    EXPECT_EQ(
        platform.createWindowEx(0, "OpenGL", "Drive", 0, 0, 0, 800, 600, windowClass.instance),
        nullptr);                                                            // one window only
    EXPECT_FALSE(platform.unregisterClass("OpenGL", windowClass.instance));  // window alive

    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdlWindow(), &width, &height);
    EXPECT_EQ(width, 800);  // SDL sizes the client area
    EXPECT_EQ(height, 600);
    EXPECT_EQ(platform.getDC(window), window);
    EXPECT_EQ(platform.getDC(nullptr), nullptr);
    // A context is made current only with both a window and a context.
    EXPECT_FALSE(platform.makeCurrent(window, nullptr));

    EXPECT_TRUE(platform.destroyWindow(window));
    EXPECT_FALSE(platform.destroyWindow(window));
    EXPECT_FALSE(platform.unregisterClass("Other", windowClass.instance));
    EXPECT_TRUE(platform.unregisterClass("OpenGL", windowClass.instance));
    EXPECT_EQ(
        platform.createWindowEx(0, "OpenGL", "Drive", 0, 0, 0, 800, 600, windowClass.instance),
        nullptr);  // no class
}

// Like the system's display counter: the cursor shows while the count is 0 or more.
TEST_F(SdlPlatformTest, CursorFollowsTheShowCount) {
    const struct {
        bool show;
        int count;
        int shown;
    } steps[] = {{false, -1, SDL_DISABLE}, {false, -2, SDL_DISABLE}, {true, -1, SDL_DISABLE},
                 {true, 0, SDL_ENABLE},    {true, 1, SDL_ENABLE},    {false, 0, SDL_ENABLE}};
    for (const auto& step : steps) {
        EXPECT_EQ(platform.showCursor(step.show), step.count);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), step.shown) << step.count;
    }
}

TEST(SdlKeyCodes, MapToVirtualKeys) {
    struct Case {
        SDL_Keycode key;
        int virtualKey;
    };
    const Case cases[] = {
        {SDLK_LEFT, 0x25},
        {SDLK_UP, 0x26},
        {SDLK_RIGHT, 0x27},
        {SDLK_DOWN, 0x28},
        {SDLK_F1, 0x70},
        {SDLK_F4, 0x73},
        {SDLK_F12, 0x7B},
        {SDLK_a, 'A'},
        {SDLK_c, 'C'},  // the next camera
        {SDLK_z, 'Z'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_KP_0, 0x60},
        {SDLK_KP_9, 0x69},
        {SDLK_ESCAPE, 0x1B},
        {SDLK_RSHIFT, 0x10},
        {SDLK_APPLICATION, 0},
        {SDLK_F10, 0x79},
        {SDLK_F13, 0x7C},
        {SDLK_F24, 0x87},
        {SDLK_KP_1, 0x61},
        {SDLK_LALT, 0x12},
        {SDLK_KP_ENTER, 0x0D},
        {SDLK_PAGEUP, 0x21},
        {SDLK_PRINTSCREEN, 0x2C},
        {SDLK_NUMLOCKCLEAR, 0x90},
        {SDLK_SCROLLLOCK, 0x91},
        {SDLK_KP_DIVIDE, 0x6F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtualKeyFor(c.key), c.virtualKey) << SDL_GetKeyName(c.key);
    }
}

}  // namespace
