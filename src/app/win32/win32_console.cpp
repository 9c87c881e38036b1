#include "app/win32/win32_console.h"

#include <cstdio>

#include "app/win32/windows_api.h"

namespace {

// A handle that leads somewhere: a console, a pipe or a file.
bool leadsSomewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void connectStartingConsole() {
    static bool connected = false;
    if (connected) {
        return;
    }
    connected = true;
    const bool outputLeads = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errorLeads = leadsSomewhere(STD_ERROR_HANDLE);
    if (outputLeads && errorLeads) {
        return;  // redirected, or a console program started us with its handles
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;  // started from Explorer: there is nowhere to answer
    }
    if (!outputLeads) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!errorLeads) {
        std::freopen("CONOUT$", "w", stderr);
    }
}
