// Drawing state shared by the scene and the things it draws.
#pragma once

#include "common/opengl.h"

// Set while the minimap is drawn: walls become flat lines and the car its marker.
inline bool overlayActive = false;

// Slot 0 holds the exhaust sprite.
inline GLuint textures[1] = {};
