#include "track/wall_grid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double origin = -21.0;
constexpr int cellsPerSide = 64;
constexpr double cellSize = 42.0 / cellsPerSide;
// A little more than `reach`, so that rounding in finding a point's cell can never leave out
// a wall.
constexpr double listedReach = WallGrid::reach + 1e-3;

struct CellRange {
    int first;
    int last;
};

// The cells along one axis that come within `listedReach` of the span [lo, hi].
CellRange cellsOver(double lo, double hi) {
    const auto cell = [](double at) {
        const double index = std::floor((at - origin) / cellSize);
        return static_cast<int>(std::clamp(index, -1.0, static_cast<double>(cellsPerSide)));
    };
    return {std::max(cell(lo - listedReach), 0),
            std::min(cell(hi + listedReach), cellsPerSide - 1)};
}

// The cell index along one axis of a coordinate, or -1 off the grid.
int cellOf(float at) {
    const double index = (static_cast<double>(at) - origin) / cellSize;
    if (!(index >= 0.0 && index < cellsPerSide)) {
        return -1;
    }
    return static_cast<int>(index);
}

}  // namespace

WallGrid::WallGrid() : cells(cellsPerSide * cellsPerSide) {}

void WallGrid::clear() {
    for (std::vector<std::uint32_t>& cell : cells) {
        cell.clear();
    }
    count = 0;
}

void WallGrid::add(std::uint32_t index, const Wall* entry) {
    ++count;
    if (entry == nullptr) {
        return;
    }
    const Wall& wall = *entry;
    if (std::isnan(wall.x1) || std::isnan(wall.x2) || std::isnan(wall.y1) || std::isnan(wall.y2)) {
        // Such a wall has no place; listing it everywhere keeps every query as a full pass.
        for (std::vector<std::uint32_t>& cell : cells) {
            cell.push_back(index);
        }
    } else {
        const CellRange columns =
            cellsOver(std::fmin(wall.x1, wall.x2), std::fmax(wall.x1, wall.x2));
        const CellRange rows = cellsOver(std::fmin(wall.y1, wall.y2), std::fmax(wall.y1, wall.y2));
        for (int row = rows.first; row <= rows.last; ++row) {
            for (int column = columns.first; column <= columns.last; ++column) {
                cells[row * cellsPerSide + column].push_back(index);
            }
        }
    }
}

const std::vector<std::uint32_t>* WallGrid::near(float x, float y) const {
    const int column = cellOf(x);
    const int row = cellOf(y);
    if (column < 0 || row < 0) {
        return nullptr;
    }
    return &cells[row * cellsPerSide + column];
}
