// A new drive, from one call: whatever starts it (a track chosen on the command line or in the
// page, a test) gets the same clean state. The game's state starts on the map as startDrive
// (scene/drive.h) says: track, car, particles, camera, minimap marker, exhaust phase, random
// generator and the sound's targets. Every input source lets go of what it holds
// (app/input/input_state.h). A drive being recorded starts its recording again, on the new
// map, from its next frame: a recording holds one track. Whether the sound is muted is the
// player's choice and stays.
#pragma once

#include <cstdint>

#include "track/track_map.h"

void startNewDrive(const TrackMap& map, std::uint32_t seed);
