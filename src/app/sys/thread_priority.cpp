// A raised scheduling priority (nice -10), which needs the right to lower the nice value:
// without it the program simply runs at the normal priority. On Linux a nice value belongs
// to each thread, so every thread running by now (the GL driver's among them) is raised.
#include "app/sys/thread_priority.h"

#include <sys/resource.h>

#if defined(__linux__)
#include <dirent.h>

#include <cstdlib>
#endif

namespace {
constexpr int raisedNice = -10;
}

void raiseThreadPriorities() {
#if defined(__linux__)
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            const int thread = std::atoi(entry->d_name);
            if (thread > 0) {
                setpriority(PRIO_PROCESS, static_cast<id_t>(thread), raisedNice);
            }
        }
        closedir(tasks);
        return;
    }
#endif
    setpriority(PRIO_PROCESS, 0, raisedNice);
}
