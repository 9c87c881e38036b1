/*
 * Builds the window and its OpenGL context step by step through the Platform in shell, storing
 * each handle in shell as soon as it is obtained. openGLWindow registers the window class, may
 * switch the display to fullscreen, creates the window, gets its device context, chooses and sets
 * the pixel format, creates and activates the rendering context and then has the scene set up its
 * view and render state. Any failure after the window exists goes through failCreation, so
 * closeGLWindow releases what shell holds before the message box. closeGLWindow releases in the
 * reverse order and nulls each handle it releases.
 */
#include "app/gl_window.h"

#include "app/shell_state.h"
#include "common/window_size.h"

namespace {

constexpr const char* creationTitle = "ERROR";
constexpr const char* shutdownTitle = "SHUTDOWN ERROR";

// Teardown first, then the message: nothing stays held behind the box.
bool failCreation(const char* text) {
    // closeGLWindow skips handles still null, so it fits a failure at any step after the class is
    // registered.
    closeGLWindow();
    shell.platform->messageBox(text, creationTitle, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void reportShutdownFailure(const char* text) {
    shell.platform->messageBox(text, shutdownTitle, MB_OK | MB_ICONINFORMATION);
}

void completePixelFormat(int bits) {
    // The descriptor is built on the first open only; later opens reuse it unchanged, keeping the
    // first call's bits.
    if (shell.pixelFormatCompleted) {
        return;
    }
    PixelFormatDescriptor& format = shell.pixelFormat;
    // Reset first, so every field not set below is zero.
    format = PixelFormatDescriptor{};
    format.size = 40;
    format.version = 1;
    format.flags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.pixelType = PFD_TYPE_RGBA;
    format.colorBits = static_cast<std::uint8_t>(bits);
    format.depthBits = 16;
    format.layerType = PFD_MAIN_PLANE;
    shell.pixelFormatCompleted = true;
}

}  // namespace

bool openGLWindow(const char* caption, int width, int height, int bits, bool fullscreen) {
    Platform& platform = *shell.platform;
    shell.fullscreen = fullscreen;
    // The shared window size is set before creation and stays set even when opening fails.
    windowWidth = width;
    windowHeight = height;
    // The rect starts as the wanted client area; adjustWindowRectEx later grows it to the outer
    // size the chosen styles need, so a 640 by 480 request keeps a 640 by 480 client area.
    WindowRect rect;
    rect.right = width;
    rect.bottom = height;

    shell.instance = platform.getModuleHandle();

    WindowClass windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.procedure = shell.windowProcedure;
    windowClass.instance = shell.instance;
    windowClass.className = windowClassName;
    if (!platform.registerClass(windowClass)) {
        platform.messageBox("Failed To Register The Window Class.", creationTitle,
                            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }

    std::uint32_t exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    std::uint32_t style = WS_OVERLAPPEDWINDOW;
    if (shell.fullscreen) {
        DisplayMode mode;
        mode.fields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        mode.bitsPerPel = static_cast<std::uint32_t>(bits);
        mode.pelsWidth = static_cast<std::uint32_t>(width);
        mode.pelsHeight = static_cast<std::uint32_t>(height);
        // On success the window becomes a borderless popup with the cursor hidden, and
        // shell.fullscreen stays true so closeGLWindow restores the display and the cursor.
        if (platform.changeDisplaySettings(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL) {
            platform.showCursor(false);
            exStyle = WS_EX_APPWINDOW;
            style = WS_POPUP;
        } else {
            const int answer = platform.messageBox(windowedOfferText, windowedOfferTitle,
                                                   MB_YESNO | MB_ICONEXCLAMATION);
            if (answer == IDYES) {
                // With fullscreen cleared the windowed styles chosen above stay, and closeGLWindow
                // will not try to restore the display mode.
                shell.fullscreen = false;
            } else {
                // Only a No is the player's choice; a question that could not be shown is
                // a failed start like any other.
                shell.windowedDeclined = answer == IDNO;
                platform.messageBox("Program Will Now Close.", creationTitle, MB_OK | MB_ICONSTOP);
                return false;
            }
        }
    }

    platform.adjustWindowRectEx(rect, style, false, exStyle);

    shell.window = platform.createWindowEx(
        exStyle, windowClassName, caption, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
        rect.right - rect.left, rect.bottom - rect.top, shell.instance);
    if (shell.window == nullptr) {
        return failCreation("Window Creation Error.");
    }

    // The descriptor must be complete before choosePixelFormat reads it.
    completePixelFormat(bits);

    // Each step below needs the handle from the one before, and failCreation unwinds what is
    // already held.
    shell.deviceContext = platform.getDC(shell.window);
    if (shell.deviceContext == nullptr) {
        return failCreation("Can't Create A GL Device Context.");
    }
    const int format = platform.choosePixelFormat(shell.deviceContext, shell.pixelFormat);
    if (format == 0) {
        return failCreation("Can't Find A Suitable PixelFormat.");
    }
    if (!platform.setPixelFormat(shell.deviceContext, format, shell.pixelFormat)) {
        return failCreation("Can't Set The PixelFormat.");
    }
    shell.renderContext = platform.createContext(shell.deviceContext);
    if (shell.renderContext == nullptr) {
        return failCreation("Can't Create A GL Rendering Context.");
    }
    if (!platform.makeCurrent(shell.deviceContext, shell.renderContext)) {
        return failCreation("Can't Activate The GL Rendering Context.");
    }

    platform.showWindow(shell.window, SW_SHOW);
    platform.setForegroundWindow(shell.window);
    platform.setFocus(shell.window);

    // The view is sized and the render state set only once the context is current.
    shell.scene.resizeView(width, height);
    if (!shell.scene.initRenderState()) {
        return failCreation("Initialization Failed.");
    }
    return true;
}

void closeGLWindow() {
    Platform& platform = *shell.platform;
    if (shell.fullscreen) {
        platform.changeDisplaySettings(nullptr, 0);
        platform.showCursor(true);
    }
    if (shell.renderContext != nullptr) {
        // The context is made not current before it is deleted, and both go before the device
        // context and the window they were made from.
        if (!platform.makeCurrent(nullptr, nullptr)) {
            reportShutdownFailure("Release Of DC And RC Failed.");
        }
        if (!platform.deleteContext(shell.renderContext)) {
            reportShutdownFailure("Release Rendering Context Failed.");
        }
        shell.renderContext = nullptr;
    }
    // A handle whose release failed is forgotten all the same: teardown runs once and
    // nothing may use a handle after it.
    if (shell.deviceContext != nullptr) {
        if (!platform.releaseDC(shell.window, shell.deviceContext)) {
            reportShutdownFailure("Release Device Context Failed.");
        }
        shell.deviceContext = nullptr;
    }
    if (shell.window != nullptr) {
        if (!platform.destroyWindow(shell.window)) {
            reportShutdownFailure("Could Not Release hWnd.");
        }
        shell.window = nullptr;
    }
    // The class is unregistered on every call, whatever else was held.
    if (!platform.unregisterClass(windowClassName, shell.instance)) {
        reportShutdownFailure("Could Not Unregister Class.");
    }
    shell.instance = nullptr;
}
