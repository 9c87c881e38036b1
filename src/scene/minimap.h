// The overlay in the upper right corner: every wall as a yellow line and the car's marker.
#pragma once

// Draws over everything else with its own fixed view; leaves the camera's matrix in place
// and the overlay flag set until the next frame.
void drawMinimap();
