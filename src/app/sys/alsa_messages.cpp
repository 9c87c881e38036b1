#include "app/sys/alsa_messages.h"

#if defined(__linux__)
#include <dlfcn.h>

namespace {

// snd_lib_error_handler_t: file, line, function, error, then a printf format and its values.
void dropMessage(const char*, int, const char*, int, const char*, ...) {}

using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));

}  // namespace

void quietAlsaMessages() {
    // Loaded, not linked: the program runs where there is no ALSA. The library stays loaded
    // for the program's life, so the handler stays in place for SDL.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        return;
    }
    const auto setHandler =
        reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) {
        setHandler(dropMessage);
    }
}
#else
void quietAlsaMessages() {}
#endif
