/*
 * Models a track map's road as a loop of tiles. Each tile's character names the neighbours it
 * joins, and walkRoad follows those joins round from the start. RoadProgress then tracks a car's
 * position along that loop tile by tile. Rows grow northward with y and columns eastward with x,
 * from -21 in steps of 2.625.
 */
#include "support/road_loop.h"

#include <algorithm>
#include <cmath>

char tileKind(MapTile tile, const TrackMap& map) {
    // Coordinates outside the map read as empty, so a walk that leaves the edge stops without
    // indexing outside tiles.
    if (tile.row < 0 || tile.row >= trackMapSize || tile.column < 0 ||
        tile.column >= trackMapSize) {
        return ' ';
    }
    return map.tiles[tile.row][tile.column];
}

std::vector<MapTile> joinedNeighbours(MapTile tile, const TrackMap& map) {
    // Rows grow northward, so top is the northern neighbour, the same sense tileAhead and tileAt
    // use.
    const MapTile top{tile.row + 1, tile.column};
    const MapTile bottom{tile.row - 1, tile.column};
    const MapTile left{tile.row, tile.column - 1};
    const MapTile right{tile.row, tile.column + 1};
    switch (tileKind(tile, map)) {
        case '-':
            return {left, right};
        case '|':
            return {bottom, top};
        case 'r':
            return {top, right};
        case 'l':
            return {top, left};
        case 'R':
            return {bottom, right};
        case 'L':
            return {bottom, left};
        default:
            return {};
    }
}

namespace {
bool joins(MapTile from, MapTile to, const TrackMap& map) {
    const std::vector<MapTile> neighbours = joinedNeighbours(from, map);
    return std::find(neighbours.begin(), neighbours.end(), to) != neighbours.end();
}
}  // namespace

std::vector<MapTile> walkRoad(MapTile start, MapTile next, const TrackMap& map) {
    std::vector<MapTile> visited{start};
    // If start does not join next, the road is broken and only the start is returned.
    if (!joins(start, next, map)) {
        return visited;
    }
    // Each step requires the current tile to join back into the tile the walk came from, so a tile
    // pointing elsewhere ends the walk.
    MapTile previous = start;
    MapTile current = next;
    // A loop longer than the map has tiles cannot close.
    while (!(current == start) && joins(current, previous, map) &&
           visited.size() <= trackMapSize * trackMapSize) {
        visited.push_back(current);
        const std::vector<MapTile> neighbours = joinedNeighbours(current, map);
        // Since current joins previous, it has two neighbours, and the onward one is whichever is
        // not previous.
        const MapTile onward = neighbours[0] == previous ? neighbours[1] : neighbours[0];
        previous = current;
        current = onward;
    }
    return visited;
}

MapTile startTile(const TrackMap& map) {
    return {map.start.row, map.start.column};
}

MapTile tileAhead(const TrackMap& map) {
    const MapTile start = startTile(map);
    switch (map.start.direction) {
        case StartDirection::north:
            return {start.row + 1, start.column};
        case StartDirection::east:
            return {start.row, start.column + 1};
        case StartDirection::south:
            return {start.row - 1, start.column};
        case StartDirection::west:
            return {start.row, start.column - 1};
    }
    return start;
}

namespace {

// For example, x = 0 gives column floor(21 / 2.625) = 8, and y = -21 gives row 0.
MapTile tileAt(double x, double y) {
    return {static_cast<int>(std::floor((y + 21.0) / 2.625)),
            static_cast<int>(std::floor((x + 21.0) / 2.625))};
}

// Index 8 gives -21 + 2.625 × 8.5 = 1.3125.
double tileCentre(int index) {
    return -21.0 + 2.625 * (index + 0.5);
}

// Wraps any step onto the loop, negative steps included: with 10 tiles, step -1 gives ((-1 % 10) +
// 10) % 10 = 9. road must not be empty.
MapTile onLoop(const std::vector<MapTile>& road, long step) {
    const long loop = static_cast<long>(road.size());
    return road[static_cast<std::size_t>(((step % loop) + loop) % loop)];
}

}  // namespace

// Only a move onto the next or previous loop tile changes progress. Staying put, jumping further
// or leaving the road changes nothing. progress may go below zero or past the loop's length, and
// onLoop wraps it.
void RoadProgress::follow(double x, double y) {
    const MapTile here = tileAt(x, y);
    if (here == onLoop(road, progress + 1)) {
        ++progress;
    } else if (here == onLoop(road, progress - 1)) {
        --progress;
    }
}

// Averaging the two tile centres gives the middle of their shared edge. For tiles (8, 8) then (8,
// 9), x = (1.3125 + 3.9375) / 2 = 2.625 and y = 1.3125.
void RoadProgress::target(double& x, double& y) const {
    const MapTile from = onLoop(road, progress);
    const MapTile to = onLoop(road, progress + 1);
    x = (tileCentre(from.column) + tileCentre(to.column)) / 2.0;
    y = (tileCentre(from.row) + tileCentre(to.row)) / 2.0;
}
