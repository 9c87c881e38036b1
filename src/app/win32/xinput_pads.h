// Game pads on Windows through XInput, which the system offers in one of three DLLs that the
// program looks for at run time: xinput1_4.dll (Windows 8 on), xinput1_3.dll (the DirectX
// runtime) and xinput9_1_0.dll (Vista and 7). With none of them the keyboard alone plays and
// nothing is reported. XInput follows up to four pads, one in each of its user slots, always
// in the standard layout.
//
// This part names no Windows header, so the tests build it on any system with a stand-in
// for the DLL; win32_xinput_library.h is the real one.
#pragma once

#include <cstdint>

#include "app/input/pad_state.h"

// XInput's records, field for field.
struct XInputGamepad {
    std::uint16_t buttons = 0;  // the xinputButton* bits
    std::uint8_t leftTrigger = 0;
    std::uint8_t rightTrigger = 0;
    std::int16_t thumbLeftX = 0;
    std::int16_t thumbLeftY = 0;
    std::int16_t thumbRightX = 0;
    std::int16_t thumbRightY = 0;
};

struct XInputState {
    std::uint32_t packetNumber = 0;
    XInputGamepad gamepad;
};

constexpr std::uint16_t xinputButtonDpadLeft = 0x0004;
constexpr std::uint16_t xinputButtonDpadRight = 0x0008;
constexpr std::uint16_t xinputButtonBack = 0x0020;
constexpr std::uint16_t xinputButtonLeftShoulder = 0x0100;
constexpr std::uint16_t xinputButtonRightShoulder = 0x0200;
constexpr std::uint16_t xinputButtonA = 0x1000;
constexpr std::uint16_t xinputButtonB = 0x2000;
constexpr std::uint16_t xinputButtonY = 0x8000;

constexpr std::uint32_t xinputSuccess = 0;  // ERROR_SUCCESS: a pad is connected in the slot
constexpr int xinputUserCount = 4;
static_assert(xinputUserCount <= padSlotCount, "every XInput slot needs a pad slot");

// The DLL names, in the order they are tried.
constexpr const char* xinputLibraryNames[] = {"xinput1_4.dll", "xinput1_3.dll", "xinput9_1_0.dll"};

// An XInput DLL as the program reaches it.
class XInputLibrary {
  public:
    virtual ~XInputLibrary() = default;
    // Loads the DLL of this name from the system and finds its XInputGetState. False when the
    // DLL or the function is missing; nothing stays loaded then.
    virtual bool load(const char* name) = 0;
    // XInputGetState of the loaded DLL for user slot `user` (0 to 3): xinputSuccess with
    // `state` filled while a pad is connected there, an error code otherwise.
    virtual std::uint32_t getState(std::uint32_t user, XInputState& state) = 0;
};

// One XInput pad in the standard pad state.
PadState padStateFromXInput(const XInputGamepad& gamepad);

class XInputPads {
  public:
    // Asking XInput about an empty slot is slow on some systems, so empty slots are looked
    // at again only every this many reads (about half a second of frame ticks); a connected
    // pad is read on every one.
    static constexpr int emptySlotReadInterval = 32;

    explicit XInputPads(XInputLibrary& library) : library_(library) {}

    // The pads, once per frame tick. The first read looks for the DLL.
    void read(PadSlots& pads);

  private:
    XInputLibrary& library_;
    bool looked_ = false;
    bool loaded_ = false;
    bool connected_[xinputUserCount] = {};
    int readsUntilEmptySlots_ = 0;
};
