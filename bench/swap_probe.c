/* A preload probe for the Linux program: it passes SDL_GL_SwapWindow and SDL_ShowMessageBox
   through unchanged and logs, to the file named by DRIVE_PROBE_LOG:
     start T                 when the program is loaded
     answer T                when a message box returns
     swap N T CPU CALLED     each buffer swap: its number, the time it returned, the process
                             CPU time then, and the time it was called
     rss N KB                the resident memory every 1000 swaps
   Times are CLOCK_MONOTONIC and CLOCK_PROCESS_CPUTIME_ID in nanoseconds. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static FILE* probeLog;
static unsigned long swaps;

static long long nanoseconds(clockid_t clock) {
    struct timespec now;
    clock_gettime(clock, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

__attribute__((constructor)) static void probeStart(void) {
    const char* path = getenv("DRIVE_PROBE_LOG");
    probeLog = path != NULL ? fopen(path, "w") : NULL;
    if (probeLog != NULL) {
        fprintf(probeLog, "start %lld\n", nanoseconds(CLOCK_MONOTONIC));
    }
}

__attribute__((destructor)) static void probeEnd(void) {
    if (probeLog != NULL) {
        fclose(probeLog);
    }
}

static long residentKilobytes(void) {
    long pages = 0, resident = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (statm != NULL) {
        if (fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (real == NULL) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    }
    const long long called = nanoseconds(CLOCK_MONOTONIC);
    real(window);
    ++swaps;
    if (probeLog != NULL) {
        fprintf(probeLog, "swap %lu %lld %lld %lld\n", swaps, nanoseconds(CLOCK_MONOTONIC),
                nanoseconds(CLOCK_PROCESS_CPUTIME_ID), called);
        if (swaps % 1000 == 0) {
            fprintf(probeLog, "rss %lu %ld\n", swaps, residentKilobytes());
        }
    }
}

int SDL_ShowMessageBox(const void* data, int* button) {
    static int (*real)(const void*, int*);
    if (real == NULL) {
        real = (int (*)(const void*, int*))dlsym(RTLD_NEXT, "SDL_ShowMessageBox");
    }
    int result = real(data, button);
    if (probeLog != NULL) {
        fprintf(probeLog, "answer %lld\n", nanoseconds(CLOCK_MONOTONIC));
    }
    return result;
}
