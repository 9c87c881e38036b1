// The browser presents one frame per tick of its main loop; there is no swap interval to set.
#include "common/platform_services.h"

SwapIntervalFunction findSwapIntervalFunction(const char*) {
    return nullptr;
}
