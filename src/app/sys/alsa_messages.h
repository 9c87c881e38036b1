// ALSA's library writes its own lines to stderr when it finds no sound card (eight of them,
// naming its configuration files) before SDL gives up on it; the program says once, in its
// own words, that it plays without sound.
#pragma once

// Hands ALSA's library, when the system has it, a message handler that drops its messages.
// Call before SDL's audio subsystem starts: SDL loads the same library, which keeps the
// handler. Does nothing where there is no ALSA.
void quietAlsaMessages();
