// Tests that need a track of their own walls start from the built track and empty it.
#pragma once

class Track;

// Deletes every wall of `track` and leaves its list empty.
void removeAllWalls(Track& track);
