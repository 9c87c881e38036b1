// The four views of the 3D scene, chosen by cameraMode.
#pragma once

// Multiplies the view of the current camera mode, placed from the car, onto the modelview
// matrix: Follow looks down on the car, Chase from behind it, Overview down on the whole
// track, HeadingUp down on the car with its nose up the screen.
void placeCamera();
