/*
 * Multiplies the current camera mode's gluLookAt view, built from the car's position, onto the
 * modelview matrix.
 */
#include "scene/camera.h"

#include <cmath>

#include "common/camera_mode.h"
#include "common/opengl.h"
#include "scene/world.h"

void placeCamera() {
    const double x = car.x;
    const double y = car.y;
    switch (cameraMode) {
        case Chase: {
            float behindX = 0.0f;
            float behindY = 0.0f;
            car.pointBehind(behindX, behindY);
            // The eye sits at the point behind the car, 0.1 higher than the point it looks at on
            // the car, so the view tilts slightly down.
            gluLookAt(behindX, behindY, -0.25, x, y, double(-0.35f), 0.0, 0.0, 1.0);
            break;
        }
        case Overview:
            gluLookAt(0.0, 0.0, 50.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
            break;
        case HeadingUp: {
            const float upX = static_cast<float>(std::cos(car.heading));
            const float upY = static_cast<float>(std::sin(car.heading));
            gluLookAt(x, y, 5.0, x, y, 0.0, upX, upY, 0.0);
            break;
        }
        case Follow:
        // Any cameraMode outside the four named values falls back to the Follow view.
        default:
            gluLookAt(x, y, 5.0, x, y, 0.0, 0.0, 1.0, 0.0);
            break;
    }
}
