// The road as a loop of tiles, walked from the joins that a track map's tile kinds name (the
// built-in map unless another is given).
#pragma once

#include <vector>

#include "track/track_map.h"

struct MapTile {
    int row;
    int column;
};

inline bool operator==(MapTile a, MapTile b) {
    return a.row == b.row && a.column == b.column;
}

// The tile character at (row, column); a space outside the map.
char tileKind(MapTile tile, const TrackMap& map = builtInTrackMap());

// The neighbours a tile joins by its kind: two for a road tile, none for an empty one.
std::vector<MapTile> joinedNeighbours(MapTile tile, const TrackMap& map = builtInTrackMap());

// Follows the joins from `start` into `next` until the walk comes back to `start` or the road
// breaks (a tile that does not join back the way the walk came in). Returns the tiles visited,
// `start` first; a closed loop ends with the tile that joins back to `start`.
std::vector<MapTile> walkRoad(MapTile start, MapTile next, const TrackMap& map = builtInTrackMap());

// The map's start tile and the tile its direction leads into.
MapTile startTile(const TrackMap& map);
MapTile tileAhead(const TrackMap& map);
// A driver's way round a road loop: the tiles driven forward minus those driven back, and
// the point to aim for, the middle of the edge through which the road leaves the tile.
struct RoadProgress {
    std::vector<MapTile> road;
    long progress = 0;

    // Counts a step onto the next tile of the loop, or back onto the one before.
    void follow(double x, double y);
    void target(double& x, double& y) const;
};
