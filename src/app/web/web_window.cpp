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

WebWindow* WebPlatform::windowFor(void* handle) const {
    return static_cast<WebWindow*>(SingleWindowPlatform::windowFor(handle));
}

// The canvas is sized by its drawing buffer; there is no frame to add.
SingleWindow* WebPlatform::makeWindow(const std::string& caption, std::uint32_t, int, int,
                                      int width, int height) {
    if (emscripten_set_canvas_element_size("#canvas", width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
        return nullptr;
    }
    auto* window = new WebWindow;
    window->caption = caption;
    return window;
}

// The browser's loop stops with the window: no tick comes for a window that is gone.
void WebPlatform::dropWindow(SingleWindow&) {
    listenForInput(false);
    stopLoop();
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
