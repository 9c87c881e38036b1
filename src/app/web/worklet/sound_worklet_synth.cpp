// The synthesiser as a WebAssembly module of its own, for the page's AudioWorklet: the worklet
// runs on the browser's audio thread, which cannot reach the game's module, so it gets the same
// code compiled on its own and the game's targets by message.
#include <cstdint>

#include "sound/engine_synth.h"

namespace {
constexpr int mostSamples = 1024;  // a render quantum is 128
EngineSynth synth;
std::int16_t samples[mostSamples];
}  // namespace

// Renders `count` samples towards the targets and returns where they are in memory.
extern "C" std::int16_t* soundRender(std::uint32_t pitch, std::uint32_t loudness,
                                     std::uint32_t knockSerial, std::uint32_t knockLevel,
                                     int audible, int count) {
    SoundTargets targets;
    targets.pitch = pitch;
    targets.loudness = loudness;
    targets.knockSerial = knockSerial;
    targets.knockLevel = knockLevel;
    targets.audible = audible != 0;
    synth.render(targets, samples, count < 0 ? 0 : (count > mostSamples ? mostSamples : count));
    return samples;
}
