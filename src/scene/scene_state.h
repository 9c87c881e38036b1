// Global state shared between the scene, the drawing code and the shell.
#pragma once

#include <cstdint>

#include "scene/opengl.h"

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

// Held state of every key, indexed by virtual-key code; written by the window procedure.
extern bool keyStates[keyTableSize];

// Set while the minimap is drawn: walls become flat lines and the car its marker.
extern bool overlayActive;

enum CameraMode : int { Follow = 0, Chase = 1, Overview = 2, HeadingUp = 3 };
extern int cameraMode;

// The client size asked for at window creation; the projection's aspect comes from it.
extern int windowWidth;
extern int windowHeight;

// Slot 0 holds the exhaust sprite.
extern GLuint textures[1];
