// The platform services for a program that never opens a window: no swap control and no
// bitmap resources.
#include "common/platform_services.h"

SwapIntervalFunction findSwapIntervalFunction(const char*) {
    return nullptr;
}

bool loadBitmapResource(int, BitmapResource&) {
    return false;
}

void releaseBitmapResource(BitmapResource&) {}
