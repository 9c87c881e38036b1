// A drive with random held keys on a track of any map, checked move by move against the walls.
#pragma once

#include <cstdint>

#include "track/track_map.h"

struct RandomDriveResult {
    long wallMoves = 0;       // moves that touch or cross a wall
    long firstWallMove = -1;  // the frame of the first, or -1
    long offFloorFrames = 0;  // frames that end off the floor
};

// Drives `frames` frames from the map's start, the keys changing every 20 frames as a player's
// would, and checks every move with the independent segment test.
RandomDriveResult randomKeyDrive(const TrackMap& map, std::uint32_t seed, long frames);
