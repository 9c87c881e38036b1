// A raised scheduling priority, which needs the right to lower the nice value: without it
// the program simply runs at the normal priority.
#include <sys/resource.h>

#include "app/sdl/sdl_platform.h"

void SdlPlatform::raisePriority() {
    setpriority(PRIO_PROCESS, 0, -10);
}
