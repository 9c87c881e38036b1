#include "app/win32/win32_xinput_library.h"

namespace {

// Only the system folder is searched, so a DLL of the same name next to the program or in
// the working folder is never picked up. Systems too old to know that flag refuse it; they
// get the ordinary search.
HMODULE loadFromSystem(const char* name) {
    HMODULE module = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr && GetLastError() == ERROR_INVALID_PARAMETER) {
        module = LoadLibraryA(name);
    }
    return module;
}

}  // namespace

Win32XInputLibrary::~Win32XInputLibrary() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}

bool Win32XInputLibrary::load(const char* name) {
    if (module_ != nullptr) {
        return false;
    }
    HMODULE module = loadFromSystem(name);
    if (module == nullptr) {
        return false;
    }
    // The system hands every entry point back as a generic function pointer.
    const auto entry = reinterpret_cast<void (*)()>(GetProcAddress(module, "XInputGetState"));
    if (entry == nullptr) {
        FreeLibrary(module);
        return false;
    }
    module_ = module;
    getState_ = reinterpret_cast<decltype(getState_)>(entry);
    return true;
}

std::uint32_t Win32XInputLibrary::getState(std::uint32_t user, XInputState& state) {
    if (getState_ == nullptr) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    XINPUT_STATE system{};
    const DWORD result = getState_(user, &system);
    if (result != ERROR_SUCCESS) {
        return result;
    }
    state.packetNumber = system.dwPacketNumber;
    state.gamepad.buttons = system.Gamepad.wButtons;
    state.gamepad.leftTrigger = system.Gamepad.bLeftTrigger;
    state.gamepad.rightTrigger = system.Gamepad.bRightTrigger;
    state.gamepad.thumbLeftX = system.Gamepad.sThumbLX;
    state.gamepad.thumbLeftY = system.Gamepad.sThumbLY;
    state.gamepad.thumbRightX = system.Gamepad.sThumbRX;
    state.gamepad.thumbRightY = system.Gamepad.sThumbRY;
    return xinputSuccess;
}
