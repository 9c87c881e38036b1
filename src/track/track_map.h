// A track's layout: 16 rows of 16 tiles and where on them the car starts. Row 0 lies at the
// bottom (y = -21), column 0 at the left (x = -21).
#pragma once

#include <array>

constexpr int trackMapSize = 16;

// The built-in layout, row 0 first. Tiles: '-' and '|' straights; 'r' joins top and right,
// 'l' top and left, 'R' bottom and right, 'L' bottom and left; anything else is empty.
extern const char* const trackMap[trackMapSize];

// The direction the car faces at the start, along its straight.
enum class StartDirection { north, east, south, west };

struct TrackStart {
    int row = 0;
    int column = 0;
    StartDirection direction = StartDirection::north;
};

struct TrackMap {
    // tiles[row][column] holds a tile character, or ' ' for an empty tile.
    std::array<std::array<char, trackMapSize>, trackMapSize> tiles{};
    TrackStart start;
};

// The built-in layout, with the car on the straight at row 7, column 8, facing north.
const TrackMap& builtInTrackMap();

// Where the car starts and which way it faces (radians from +x).
struct CarPose {
    float x;
    float y;
    float heading;
};

// The car's start on `map`: at the same place within its start tile as the built-in start
// (1.35 and 1.625 in from the tile's lower-left corner), turned to the start's direction. On
// the built-in map this is exactly (1.35, -1.0), facing 1.5707964.
CarPose startPose(const TrackMap& map);
