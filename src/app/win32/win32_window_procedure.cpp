#include "app/win32/win32_window_procedure.h"

namespace {
// Windows calls a window procedure with no room for ours: the class's one procedure finds it here.
WindowProcedure shellProcedure = nullptr;
}  // namespace

void forwardMessagesTo(WindowProcedure procedure) {
    shellProcedure = procedure;
}

LRESULT CALLBACK forwardingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages sent before a procedure is known (none in practice) get the default handling.
    if (shellProcedure == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return shellProcedure(window, message, wParam, lParam);
}
