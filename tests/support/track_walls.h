// Tracks of the tests' own walls: the built track emptied, then the given walls added.
#pragma once

#include <initializer_list>

#include "track/track.h"

// Deletes every wall of `track` and leaves its list empty.
void removeAllWalls(Track& track);

// A track holding only the given walls, in order.
struct WallSet {
    explicit WallSet(std::initializer_list<Wall> list = {});
    Track track;
};
