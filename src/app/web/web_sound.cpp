#include "app/web/web_sound.h"

#include <emscripten/emscripten.h>

#include "sound/sound_channel.h"

extern "C" void webPageSoundTargets(unsigned pitch, unsigned loudness, unsigned knockSerial,
                                    unsigned knockLevel, int audible, int muted);

namespace {
// What was last sent to the page's one sound worklet, so only a change is sent.
bool drivingNow = false;
bool posted = false;
SoundTargets last;
bool lastMuted = false;
}  // namespace

void publishSoundToPage(bool driving) {
    drivingNow = driving;
    SoundTargets targets = currentSoundTargets();
    targets.audible = targets.audible && driving;
    const bool muted = soundMuted();
    if (posted && targets.pitch == last.pitch && targets.loudness == last.loudness &&
        targets.knockSerial == last.knockSerial && targets.knockLevel == last.knockLevel &&
        targets.audible == last.audible && muted == lastMuted) {
        return;
    }
    posted = true;
    last = targets;
    lastMuted = muted;
    webPageSoundTargets(targets.pitch, targets.loudness, targets.knockSerial, targets.knockLevel,
                        targets.audible ? 1 : 0, muted ? 1 : 0);
}

// The page's sound button: mutes or unmutes as M does; returns 1 when now muted.
extern "C" EMSCRIPTEN_KEEPALIVE int webSoundToggleMute() {
    const bool muted = toggleSoundMuted();
    publishSoundToPage(drivingNow);
    return muted ? 1 : 0;
}
