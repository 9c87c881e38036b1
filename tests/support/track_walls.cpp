/*
 * Replaces a track's walls with walls chosen by the test. removeAllWalls frees the heap walls the
 * track held, then WallSet adds each given wall through addWall.
 */
#include "support/track_walls.h"

void removeAllWalls(Track& track) {
    for (Wall* wall : track.walls) {
        delete wall;
    }
    track.walls.clear();
}

WallSet::WallSet(std::initializer_list<Wall> list) {
    removeAllWalls(track);
    for (const Wall& wall : list) {
        track.addWall(wall.x1, wall.y1, wall.x2, wall.y2);
    }
}
