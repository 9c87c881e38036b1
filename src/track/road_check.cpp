/*
 * Checks a parsed map's road before it is built. tileJoins gives each tile character its edges as
 * TileEdge bits. checkRoad first scans every tile in file order and asks openEnd whether each
 * joined edge meets a neighbour that joins back. It then walks the loop from the start and scans
 * again for road tiles the walk never marked. The first fault becomes a TrackFault placed through
 * lineOfRow, and describeFault words it.
 */
#include "track/road_check.h"

#include <string>

namespace {

// One way out of a tile: its edge bit, the edge the neighbour must join to meet it, the change of
// row and column, and its word in messages. North adds a row because rows grow with y.
struct Step {
    TileEdge edge;
    TileEdge opposite;
    int rowStep;
    int columnStep;
    const char* name;
};

// Listed north, east, south, west. edgeNames and the walk in checkRoad both take edges in this
// order.
constexpr Step steps[] = {{edgeNorth, edgeSouth, 1, 0, "north"},
                          {edgeEast, edgeWest, 0, 1, "east"},
                          {edgeSouth, edgeNorth, -1, 0, "south"},
                          {edgeWest, edgeEast, 0, -1, "west"}};

bool onMap(int row, int column) {
    return row >= 0 && row < trackMapSize && column >= 0 && column < trackMapSize;
}

std::string edgeNames(unsigned edges) {
    std::string names;
    for (const Step& step : steps) {
        if (edges & step.edge) {
            names += names.empty() ? step.name : std::string(" and ") + step.name;
        }
    }
    return names;
}

// The fault of an end of the tile at (row, column) that leaves by `step`, or "" when the
// neighbour joins it back.
std::string openEnd(const TrackMap& map, int row, int column, const Step& step) {
    const int nextRow = row + step.rowStep;
    const int nextColumn = column + step.columnStep;
    const std::string leaves = std::string("the road leaves ") + step.name;
    if (!onMap(nextRow, nextColumn)) {
        return leaves + " off the map";
    }
    const char next = map.tiles[nextRow][nextColumn];
    const unsigned nextJoins = tileJoins(next);
    if (nextJoins == 0) {
        return leaves + " into an empty tile";
    }
    if ((nextJoins & step.opposite) == 0) {
        return leaves + " into '" + next + "', which joins only " + edgeNames(nextJoins);
    }
    return "";
}

}  // namespace

unsigned tileJoins(char kind) {
    switch (kind) {
        case '-':
            return edgeEast | edgeWest;
        case '|':
            return edgeNorth | edgeSouth;
        case 'r':
            return edgeNorth | edgeEast;
        case 'l':
            return edgeNorth | edgeWest;
        case 'R':
            return edgeSouth | edgeEast;
        case 'L':
            return edgeSouth | edgeWest;
        default:
            return 0;
    }
}

std::string describeFault(const TrackFault& fault) {
    if (fault.line <= 0) {
        return fault.what;
    }
    return "line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column) +
           ": " + fault.what;
}

bool checkRoad(const TrackMap& map, const int (&lineOfRow)[trackMapSize], TrackFault& fault) {
    // Records the fault with the file line of the tile's row and a column counted from 1. It
    // returns false so the caller can return it at once.
    const auto place = [&](int row, int column, std::string what) {
        fault = {lineOfRow[row], column + 1, std::move(what)};
        return false;
    };
    // Every end meets a tile that joins it back.
    for (int row = trackMapSize - 1; row >= 0; --row) {
        for (int column = 0; column < trackMapSize; ++column) {
            const unsigned joins = tileJoins(map.tiles[row][column]);
            for (const Step& step : steps) {
                if (joins & step.edge) {
                    std::string what = openEnd(map, row, column, step);
                    if (!what.empty()) {
                        return place(row, column, std::move(what));
                    }
                }
            }
        }
    }
    // So every road tile has two ends, each joined back: the road is a set of closed loops.
    // Walk the start's and look for a road tile it did not pass.
    bool passed[trackMapSize][trackMapSize] = {};
    // The first pass keeps the walk on the map and on road tiles. With cameFrom 0, the start
    // leaves by its first edge in step order. After that the edge it entered by is excluded: an
    // 'R' entered at its south edge is left by the east.
    int row = map.start.row;
    int column = map.start.column;
    unsigned cameFrom = 0;
    // Each tile is marked before the walk leaves it, and the walk stops on reaching a tile already
    // marked.
    while (!passed[row][column]) {
        passed[row][column] = true;
        const unsigned joins = tileJoins(map.tiles[row][column]);
        for (const Step& step : steps) {
            if ((joins & step.edge) && step.edge != cameFrom) {
                row += step.rowStep;
                column += step.columnStep;
                cameFrom = step.opposite;
                break;
            }
        }
    }
    // This scan also runs in file order, so of several tiles off the loop the one nearest the
    // file's top is named.
    for (int r = trackMapSize - 1; r >= 0; --r) {
        for (int c = 0; c < trackMapSize; ++c) {
            if (tileJoins(map.tiles[r][c]) != 0 && !passed[r][c]) {
                return place(r, c, "this tile is not on the start's loop");
            }
        }
    }
    return true;
}
