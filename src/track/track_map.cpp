#include "track/track_map.h"

// Tiles: '-' and '|' straights; 'r' joins top and right, 'l' top and left, 'R' bottom and
// right, 'L' bottom and left; anything else is empty.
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
