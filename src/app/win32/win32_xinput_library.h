// The system's XInput DLL, loaded at run time from the system folder and released with the
// program's platform.
#pragma once

#include "app/win32/windows_api.h"
// windows.h first.
#include <xinput.h>

#include "app/win32/xinput_pads.h"

class Win32XInputLibrary : public XInputLibrary {
  public:
    Win32XInputLibrary() = default;
    Win32XInputLibrary(const Win32XInputLibrary&) = delete;
    Win32XInputLibrary& operator=(const Win32XInputLibrary&) = delete;
    ~Win32XInputLibrary() override;

    bool load(const char* name) override;
    std::uint32_t getState(std::uint32_t user, XInputState& state) override;

  private:
    HMODULE module_ = nullptr;
    DWORD(WINAPI* getState_)(DWORD user, XINPUT_STATE* state) = nullptr;
};
