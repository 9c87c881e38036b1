// One frame of the game: simulation and drawing interleaved in a fixed order.
#pragma once

// Clears the buffers and draws the scene; advances the game by exactly one step.
// Always true.
bool drawFrame();

// Camera, floor, walls, exhaust, controls and car, minimap.
void drawScene();
