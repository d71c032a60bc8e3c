#pragma once
// The steady temperature field of a bridge model on one grid: the linear system of the finite
// volumes, its solution and what the results are formed from.
#include "bridge/BridgeGrid.h"

#include <functional>
#include <string>
#include <vector>

namespace zelvin {

// A solid cell's face on an environment.
struct BridgeFace {
    int cell = 0;            // index i + nx * j
    int environment = 0;     // the environment rectangle
    int zone = 0;            // its environment (BridgeModel::Zones)
    double conductance = 0;  // W/(m K) per metre of bridge, air to cell centre
    double surfaceShare = 1; // of the air-to-cell difference, the part that lies in the cell's half
    double x = 0, y = 0;     // the face's middle, mm
    double length = 0;       // mm
};

// How the sparse system is solved (the choice and its measurements: docs/ARCHITECTURE.md).
enum class BridgeSolverKind {
    Direct,     // supernodal Cholesky (CHOLMOD), factorised once for every environment
    Simplicial, // Eigen's own LDLT, for comparison
    Iterative,  // conjugate gradients with an incomplete Cholesky preconditioner
};

struct BridgeField {
    BridgeGrid grid;
    std::vector<int> unknown;        // per cell: its row in the system, -1 for a cell that is not solid
    std::vector<double> temperature; // per cell, deg C; NaN where there is no solid
    std::vector<BridgeFace> faces;
    // response[k][i]: the heat flow (W/m) from environment i (of BridgeModel::Zones) into the
    // construction when environment k is at 1 deg C and every other at 0.
    std::vector<std::vector<double>> response;
    int unknowns = 0;

    double CellTemperature(int i, int j) const {
        return temperature[static_cast<std::size_t>(i) + static_cast<std::size_t>(grid.nx()) * j];
    }
};

// Assembles and solves the field of `grid` (made from `model`). False with a message (Chinese)
// when the system cannot be solved (a solid that touches no environment at all has no
// temperature: its part of the system is singular).
bool SolveBridgeField(const BridgeModel& model, BridgeGrid grid, BridgeSolverKind kind, BridgeField& field,
                      std::string& error);

} // namespace zelvin
