/*
 * Storage for the shared globals, each starting zeroed, false or Follow.
 */
#include "scene/scene_state.h"

bool keyStates[keyTableSize] = {};
bool overlayActive = false;
int cameraMode = Follow;
int windowWidth = 0;
int windowHeight = 0;
GLuint textures[1] = {};
