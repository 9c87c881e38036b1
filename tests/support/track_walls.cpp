#include "support/track_walls.h"

#include "track/track.h"

void removeAllWalls(Track& track) {
    for (Wall* wall : track.walls) {
        delete wall;
    }
    track.walls.clear();
}
