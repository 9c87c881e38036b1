// An index of the walls by where they lie: a uniform grid over the floor whose every cell
// lists, in wall order, each wall that comes within `reach` of the cell. The wall queries look
// at one cell's walls instead of passing over all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "track/wall.h"

class WallGrid {
  public:
    // A wall is listed in a cell when its bounding box comes within this distance of the cell,
    // along x and along y.
    static constexpr double reach = 0.5;

    WallGrid();

    void clear();
    // Lists the wall at `index` of the track's list; walls are added in list order. A null
    // entry is counted but listed nowhere.
    void add(std::uint32_t index, const Wall* wall);
    // How many walls have been added since the grid was last cleared.
    std::size_t wallCount() const { return count; }

    // The walls listed for the cell that holds (x, y): every wall whose bounding box comes
    // within `reach` of the point. Null off the grid (or for a coordinate that is not a
    // number), where any wall may be near.
    const std::vector<std::uint32_t>* near(float x, float y) const;

  private:
    std::vector<std::vector<std::uint32_t>> cells;  // row by row from the lowest
    std::size_t count = 0;
};
