// The swap-interval entry point on Windows: the WGL_EXT_swap_control extension's function,
// looked up through WGL when the context's extension string names it.
#include "app/win32/windows_api.h"
// windows.h first: it defines what the GL header needs.
#include "common/platform_services.h"
#include "scene/swap_control.h"

namespace {

using WglSwapIntervalExt = BOOL(WINAPI*)(int interval);
// Looked up once from the context the window made; the window has one.
WglSwapIntervalExt wglSwapIntervalExt = nullptr;

bool callWglSwapInterval(int interval) {
    return wglSwapIntervalExt(interval) != FALSE;
}

}  // namespace

SwapIntervalFunction findSwapIntervalFunction(const char* extensions) {
    if (!offersSwapControl(extensions)) {
        return nullptr;
    }
    // WGL hands every entry point back as a generic function pointer.
    const auto entry = reinterpret_cast<void (*)()>(wglGetProcAddress("wglSwapIntervalEXT"));
    wglSwapIntervalExt = reinterpret_cast<WglSwapIntervalExt>(entry);
    return wglSwapIntervalExt != nullptr ? callWglSwapInterval : nullptr;
}
