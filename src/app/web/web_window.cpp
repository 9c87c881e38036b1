// The window class, the canvas as the one window, its WebGL 2 context, fullscreen and the
// page's dialogs. The canvas keeps its 800x600 drawing buffer in every mode; fullscreen only
// scales it to the screen (the page's style keeps it 4:3).
#include <emscripten/html5.h>

#include "app/web/web_page.h"
#include "app/web/web_platform.h"

int WebPlatform::messageBox(const char* text, const char* caption, std::uint32_t type) {
    if ((type & 0xF) == MB_YESNO) {
        if (answers_.empty()) {
            return 0;
        }
        const int answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    }
    webPageNotify(text != nullptr ? text : "", caption != nullptr ? caption : "");
    return IDOK;
}

InstanceHandle WebPlatform::getModuleHandle() {
    return this;
}

bool WebPlatform::registerClass(const WindowClass& windowClass) {
    return windowClass_.add(windowClass);
}

bool WebPlatform::unregisterClass(const char* className, InstanceHandle instance) {
    return windowClass_.remove(className, instance, window_ != nullptr);
}

// The page asks for fullscreen itself, from the click that answered the start question (a
// browser grants it only there); this reports how that went. With null it leaves fullscreen.
std::int32_t WebPlatform::changeDisplaySettings(const DisplayMode* mode, std::uint32_t) {
    if (mode == nullptr) {
        webPageExitFullscreen();
        inFullscreen_ = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    inFullscreen_ = webPageInFullscreen() != 0;
    return inFullscreen_ ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
}

int WebPlatform::showCursor(bool show) {
    webPageShowCursor(show ? 1 : 0);
    return show ? 0 : -1;
}

// The canvas is sized by its drawing buffer; there is no frame to add.
bool WebPlatform::adjustWindowRectEx(WindowRect&, std::uint32_t, bool, std::uint32_t) {
    return true;
}

WebWindow* WebPlatform::windowFor(void* handle) const {
    return handle != nullptr && handle == window_ ? window_ : nullptr;
}

WindowHandle WebPlatform::createWindowEx(std::uint32_t, const char* className, const char* caption,
                                         std::uint32_t, int, int, int width, int height,
                                         InstanceHandle) {
    if (!windowClass_.holds(className) || window_ != nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    if (emscripten_set_canvas_element_size("#canvas", width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
        return nullptr;
    }
    window_ = new WebWindow;
    window_->caption = caption != nullptr ? caption : "";
    window_->procedure = windowClass_.procedure();
    // A window whose WM_CREATE answers -1 is refused, as on the other platforms.
    if (window_->procedure(window_, WM_CREATE, 0, 0) == -1) {
        destroyWindow(window_);
        return nullptr;
    }
    return window_;
}

bool WebPlatform::destroyWindow(WindowHandle handle) {
    WebWindow* window = windowFor(handle);
    if (window == nullptr) {
        return false;
    }
    listenForInput(false);
    timerArmed_ = false;
    delete window;
    window_ = nullptr;
    return true;
}

DeviceContext WebPlatform::getDC(WindowHandle window) {
    return windowFor(window);
}

bool WebPlatform::releaseDC(WindowHandle window, DeviceContext deviceContext) {
    return windowFor(window) != nullptr && deviceContext == window;
}

// WebGL gives RGBA colour of 8 bits a channel and a depth buffer of at least 16 bits; no
// stencil, accumulation or auxiliary buffers are asked for.
int WebPlatform::choosePixelFormat(DeviceContext deviceContext,
                                   const PixelFormatDescriptor& descriptor) {
    const std::uint32_t needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (windowFor(deviceContext) == nullptr || (descriptor.flags & needed) != needed ||
        descriptor.pixelType != PFD_TYPE_RGBA || descriptor.depthBits > 24 ||
        descriptor.stencilBits != 0 || descriptor.accumBits != 0 || descriptor.auxBuffers != 0) {
        return 0;
    }
    return 1;
}

bool WebPlatform::setPixelFormat(DeviceContext deviceContext, int format,
                                 const PixelFormatDescriptor&) {
    WebWindow* window = windowFor(deviceContext);
    if (window == nullptr || format != 1 || window->pixelFormat != 0) {
        return false;
    }
    window->pixelFormat = format;
    return true;
}

RenderContext WebPlatform::createContext(DeviceContext deviceContext) {
    WebWindow* window = windowFor(deviceContext);
    if (window == nullptr || window->pixelFormat == 0 || context_ != nullptr) {
        return nullptr;
    }
    const int handle = webPageCreateContext(16);
    if (handle == 0) {
        return nullptr;
    }
    context_ = reinterpret_cast<RenderContext>(static_cast<std::intptr_t>(handle));
    return context_;
}

bool WebPlatform::makeCurrent(DeviceContext deviceContext, RenderContext renderContext) {
    if (deviceContext == nullptr && renderContext == nullptr) {
        return emscripten_webgl_make_context_current(0) == EMSCRIPTEN_RESULT_SUCCESS;
    }
    if (windowFor(deviceContext) == nullptr || renderContext == nullptr ||
        renderContext != context_) {
        return false;
    }
    const auto handle = static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(
        reinterpret_cast<std::intptr_t>(renderContext));
    return emscripten_webgl_make_context_current(handle) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool WebPlatform::deleteContext(RenderContext renderContext) {
    if (renderContext == nullptr || renderContext != context_) {
        return false;
    }
    const auto handle = static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(
        reinterpret_cast<std::intptr_t>(renderContext));
    context_ = nullptr;
    return emscripten_webgl_destroy_context(handle) == EMSCRIPTEN_RESULT_SUCCESS;
}

void WebPlatform::showWindow(WindowHandle handle, int) {
    WebWindow* window = windowFor(handle);
    if (window == nullptr || window->shown) {
        return;
    }
    window->shown = true;
    webPageShowCanvas(1);
    listenForInput(true);
}

void WebPlatform::setForegroundWindow(WindowHandle) {}

void WebPlatform::setFocus(WindowHandle) {}

// The browser schedules the page; it has no priority to raise.
void WebPlatform::raisePriority() {}
