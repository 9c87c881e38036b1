// The view the scene is drawn from, chosen with F1 to F4.
#pragma once

enum CameraMode : int { Follow = 0, Chase = 1, Overview = 2, HeadingUp = 3 };

inline int cameraMode = Follow;
