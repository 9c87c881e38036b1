// The track's layout: 16 rows of 16 tile characters, row 0 at the bottom (y = -21).
#pragma once

constexpr int trackMapSize = 16;
extern const char* const trackMap[trackMapSize];
