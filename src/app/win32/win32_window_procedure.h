// The window procedure Windows calls: it hands every message to the shell's own procedure.
#pragma once

#include "app/win32/windows_api.h"
// windows.h first, so the shell's message and style names are Windows' own.
#include "app/platform.h"

// The shell procedure that receives the messages; set when the window class is registered.
void forwardMessagesTo(WindowProcedure procedure);

LRESULT CALLBACK forwardingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
