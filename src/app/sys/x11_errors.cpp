#include "app/sys/x11_errors.h"

#if defined(DRIVE_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

// Xlib keeps one error handler for the whole process; this is the one ours replaced.
XErrorHandler previousHandler = nullptr;

int filterLateWakeup(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void tolerateLateWakeups() {
    previousHandler = XSetErrorHandler(filterLateWakeup);
}
#else
void tolerateLateWakeups() {}
#endif
