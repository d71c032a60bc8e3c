#pragma once
// The rectilinear finite-volume grid of a bridge model: every rectangle edge is a grid line,
// each interval between two lines is cut into cells that are fine at its ends (the edges and
// corners where the field bends most) and no wider than the level's cell size in between.
#include "bridge/BridgeModel.h"

#include <cstdint>
#include <vector>

namespace zelvin {

// What a cell holds: a material (>= 0), nothing (kBridgeVoid) or an environment
// (kBridgeEnvironmentBase - index).
inline constexpr int kBridgeVoid = -1;
inline constexpr int kBridgeEnvironmentBase = -2;
inline constexpr int BridgeEnvironmentCode(int environment) {
    return kBridgeEnvironmentBase - environment;
}
inline constexpr int BridgeEnvironmentOfCode(int code) {
    return kBridgeEnvironmentBase - code;
}

// The most cells a grid may have; a finer level is not made.
inline constexpr std::int64_t kBridgeMaxCells = 6'000'000;

struct BridgeGrid {
    std::vector<double> x, y; // cell boundaries in mm, ascending
    std::vector<int> code;    // nx * ny, row by row from the bottom (index i + nx * j)
    // What lies just outside the grid, beside each boundary cell: left and right per row,
    // below and above per column (kBridgeVoid or an environment code).
    std::vector<int> left, right, below, above;

    int nx() const { return static_cast<int>(x.size()) - 1; }
    int ny() const { return static_cast<int>(y.size()) - 1; }
    int at(int i, int j) const {
        return code[static_cast<std::size_t>(i) + static_cast<std::size_t>(nx()) * j];
    }
    std::int64_t cellCount() const { return static_cast<std::int64_t>(nx()) * ny(); }
};

// The grid lines of the model's rectangles (clipped to the box around the solids) cut into
// graded cells no wider than `maxCellMm`. The model must have passed CheckBridgeModel.
BridgeGrid BuildBridgeGrid(const BridgeModel& model, double maxCellMm);

// How many cells BuildBridgeGrid would make, without making them.
std::int64_t BridgeGridCellCount(const BridgeModel& model, double maxCellMm);

// The cuts of one interval [a, b]: the inner boundaries, ascending, without a and b.
void GradedCuts(double a, double b, double maxCell, std::vector<double>& out);

} // namespace zelvin
