// The client size asked for when the window is created: set by the shell, and the scene's
// projection keeps its aspect whatever size the window takes later.
#pragma once

inline int windowWidth = 0;
inline int windowHeight = 0;
