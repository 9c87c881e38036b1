#include "support/road_loop.h"

#include <algorithm>
#include <cmath>

#include "track/track_map.h"

char tileKind(MapTile tile) {
    if (tile.row < 0 || tile.row >= trackMapSize || tile.column < 0 ||
        tile.column >= trackMapSize) {
        return ' ';
    }
    return trackMap[tile.row][tile.column];
}

std::vector<MapTile> joinedNeighbours(MapTile tile) {
    const MapTile top{tile.row + 1, tile.column};
    const MapTile bottom{tile.row - 1, tile.column};
    const MapTile left{tile.row, tile.column - 1};
    const MapTile right{tile.row, tile.column + 1};
    switch (tileKind(tile)) {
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
bool joins(MapTile from, MapTile to) {
    const std::vector<MapTile> neighbours = joinedNeighbours(from);
    return std::find(neighbours.begin(), neighbours.end(), to) != neighbours.end();
}
}  // namespace

std::vector<MapTile> walkRoad(MapTile start, MapTile next) {
    std::vector<MapTile> visited{start};
    if (!joins(start, next)) {
        return visited;
    }
    MapTile previous = start;
    MapTile current = next;
    // A loop longer than the map has tiles cannot close.
    while (!(current == start) && joins(current, previous) &&
           visited.size() <= trackMapSize * trackMapSize) {
        visited.push_back(current);
        const std::vector<MapTile> neighbours = joinedNeighbours(current);
        const MapTile onward = neighbours[0] == previous ? neighbours[1] : neighbours[0];
        previous = current;
        current = onward;
    }
    return visited;
}

namespace {

MapTile tileAt(double x, double y) {
    return {static_cast<int>(std::floor((y + 21.0) / 2.625)),
            static_cast<int>(std::floor((x + 21.0) / 2.625))};
}

double tileCentre(int index) {
    return -21.0 + 2.625 * (index + 0.5);
}

MapTile onLoop(const std::vector<MapTile>& road, long step) {
    const long loop = static_cast<long>(road.size());
    return road[static_cast<std::size_t>(((step % loop) + loop) % loop)];
}

}  // namespace

void RoadProgress::follow(double x, double y) {
    const MapTile here = tileAt(x, y);
    if (here == onLoop(road, progress + 1)) {
        ++progress;
    } else if (here == onLoop(road, progress - 1)) {
        --progress;
    }
}

void RoadProgress::target(double& x, double& y) const {
    const MapTile from = onLoop(road, progress);
    const MapTile to = onLoop(road, progress + 1);
    x = (tileCentre(from.column) + tileCentre(to.column)) / 2.0;
    y = (tileCentre(from.row) + tileCentre(to.row)) / 2.0;
}
