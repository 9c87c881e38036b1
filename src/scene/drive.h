// A drive: everything the game's state holds for one run on one track, set up in one place.
// That state is the game's own globals, which the frame's steps read and write directly, each
// kept by its owner: the track, car and particle system (scene/world.h), the camera mode and
// overlay flag (common/), the minimap marker's cycle (car/car_drawing.h), the exhaust phase
// (scene/exhaust.h), the random generator (common/random_generator.h) and the sound's targets
// (sound/sound_channel.h). The input sources and the recording are the shell's and the
// replay's: app/options/new_drive.h starts a whole drive, them included, in one call.
#pragma once

#include <cstdint>

#include "track/track_map.h"

// Starts a drive on `map` with nothing left over from any earlier one: the track's walls (and
// their index) rebuilt from the map, the car at the map's start at rest, the engine's sound
// idling, no particles, exhaust phase 0, Follow camera, overlay off, the minimap marker at the
// start of its cycle and the random generator seeded with `seed`. The key table (and whether
// the sound is muted) is the player's and is left alone.
void startDrive(const TrackMap& map, std::uint32_t seed);

// The map of the drive: the last one startDrive was given, or the built-in map before any.
const TrackMap& drivenTrackMap();
