// The swap interval, the one platform service the scene asks of SDL besides the sprite.
#include <SDL.h>

#include "common/platform_services.h"

namespace {
bool setSdlSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}
}  // namespace

// SDL finds the system's swap-control extension itself, whatever GL announces.
SwapIntervalFunction findSwapIntervalFunction(const char*) {
    return setSdlSwapInterval;
}
