/*
 * Keeps the built-in layout as text and turns it into a TrackMap once; startPose then places the
 * car in the start tile of any map, whether built in or read from a file.
 */
#include "track/track_map.h"

// trackMap[0] is row 0, the bottom of the floor, so these rows run south first, upside down from a
// track file; each row holds exactly 16 characters.
const char* const trackMap[trackMapSize] = {
    "r---l r-----l rl",  //
    "|   | |     | ||",  //
    "|   | R---l R-L|",  //
    "|   R-----L    |",  //
    "|          r---L",  //
    "|  r-------L    ",  //
    "|  |    r------l",  //
    "|  |    |      |",  //
    "|  R----L      |",  //
    "|  r---l       |",  //
    "|  |   R-------L",  //
    "|r-L     r-----l",  //
    "||       |     |",  //
    "|R-------L     |",  //
    "|          r---L",  //
    "R----------L    ",  //
};

namespace {
constexpr float tileSize = 2.625f;
constexpr float mapOrigin = -21.0f;
constexpr float startInX = 1.35f;
constexpr float startInY = 1.625f;
// The float values of the quarter turns, widened into the heading as the built-in start's is.
constexpr float headings[] = {1.5707964f, 0.0f, 4.712389f, 3.1415927f};

TrackMap readBuiltIn() {
    TrackMap map;
    for (int row = 0; row < trackMapSize; ++row) {
        for (int column = 0; column < trackMapSize; ++column) {
            map.tiles[row][column] = trackMap[row][column];
        }
    }
    map.start = {7, 8, StartDirection::north};
    return map;
}
}  // namespace

const TrackMap& builtInTrackMap() {
    // Built on the first call and shared by every later call.
    static const TrackMap map = readBuiltIn();
    return map;
}

CarPose startPose(const TrackMap& map) {
    // The tile corner by repeated float addition, as the walls find it.
    float left = mapOrigin;
    // Sixteen tiles of 2.625 span the 42 units from -21 to 21. At the built-in start, column 8
    // gives a left edge of 0 and row 7 gives a bottom edge of -2.625.
    for (int column = 0; column < map.start.column; ++column) {
        left = left + tileSize;
    }
    float bottom = mapOrigin;
    for (int row = 0; row < map.start.row; ++row) {
        bottom = bottom + tileSize;
    }
    return {static_cast<float>(static_cast<double>(left) + startInX),
            static_cast<float>(static_cast<double>(bottom) + startInY),
            headings[static_cast<int>(map.start.direction)]};
}
