// Whether a map's road is one closed loop through the start: every road tile's ends meet a
// tile that joins them back, and the loop from the start passes every road tile.
#pragma once

#include <string>

#include "track/track_map.h"

// The edges of a tile, as bits.
enum TileEdge : unsigned { edgeNorth = 1, edgeEast = 2, edgeSouth = 4, edgeWest = 8 };

// The edges a tile character joins ("north" is the edge at the larger y); 0 for an empty tile.
unsigned tileJoins(char kind);

// Where a track file goes wrong: line and column from 1 (0 when the fault is the whole file's)
// and what is wrong, in words for the player.
struct TrackFault {
    int line = 0;
    int column = 0;
    std::string what;
};

// "line 3, column 7: <what>", or just <what> for a fault of the whole file.
std::string describeFault(const TrackFault& fault);

// Checks the road of `map` (whose start is set and on a straight). Faults are found in the
// order a file lists the tiles, northernmost row first, and placed at lineOfRow[row] and the
// tile's column. Returns true when the road is sound; otherwise fills `fault` with the first.
bool checkRoad(const TrackMap& map, const int (&lineOfRow)[trackMapSize], TrackFault& fault);
