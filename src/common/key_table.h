// The held state of the keyboard: written by the shell's window procedure, read by the scene.
#pragma once

// Windows virtual-key codes of the keys the program reads (windows.h has the same ones).
#if !defined(VK_F12)
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F12 = 0x7B;
#endif

constexpr int keyTableSize = 256;

// Held state of every key, indexed by virtual-key code.
inline bool keyStates[keyTableSize] = {};
