#include "scene/swap_control.h"

#include <cstring>

#include "common/opengl.h"
#include "common/platform_services.h"

namespace {
// Looked up once from the context the window made; the window has one.
SwapIntervalFunction swapIntervalFunction = nullptr;
}

bool offersSwapControl(const char* extensions) {
    return extensions != nullptr && std::strstr(extensions, "WGL_EXT_swap_control") != nullptr;
}

void initSwapControl() {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    swapIntervalFunction = findSwapIntervalFunction(extensions);
}

void setSwapInterval(bool on) {
    if (swapIntervalFunction != nullptr) {
        swapIntervalFunction(on ? 1 : 0);
    }
}
