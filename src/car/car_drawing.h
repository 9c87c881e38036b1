// Drawing the car: the coloured model in the 3D view, a pulsing square on the minimap.
#pragma once

// Size of the minimap marker, and its change per marker drawing; it swings between about 3
// and 9 and back in 40 drawings.
extern float markerSize;
extern float markerStep;

// Draws the car at (x, y) turned by heading (radians from +x): the model, or while
// overlayActive is set the unrotated marker (which advances markerSize). Opens its own
// blocks and leaves the modelview matrix as it found it.
void drawCar(float x, float y, float heading);
