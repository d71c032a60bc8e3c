#pragma once
// What a bridge calculation finds: heat flows, coupling coefficients, ψ, the lowest inner
// surface temperature, fRsi, the dew point check and the probes, on the finest grid it made.
#include "bridge/BridgeField.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

// The indoor relative humidity of the surface-condensation check of a thermal bridge when the
// model gives none (GB 50176-2016 C.2.5: 60 % in winter).
inline constexpr double kBridgeDefaultIndoorHumidity = 60.0;

struct BridgeCoupling {
    int first = 0, second = 0; // of BridgeModel::Zones
    double l2d = 0;            // W/(m K)
};

struct BridgeSurfaceMinimum {
    int environment = 0;    // of BridgeModel::Zones
    double temperature = 0; // deg C
    double x = 0, y = 0;    // mm, the middle of the coldest face
};

struct BridgeProbeValue {
    double x = 0, y = 0;
    std::optional<double> temperature; // none outside the solids
};

// One grid of the refinement and what it gave.
struct BridgeLevel {
    double cellSize = 0; // mm, the widest cell allowed
    std::int64_t cells = 0;
    double l2d = 0;
    double minimumSurface = 0; // of the first environment
};

struct BridgeResult {
    bool ok = false;
    std::string message; // why the model could not be calculated (Chinese)
    bool cancelled = false;
    bool converged = false; // the last halving changed the results by less than the tolerance
    std::int64_t cells = 0;
    std::vector<std::string> environments;    // BridgeModel::Zones
    std::vector<double> heatFlows;            // per environment, W/m into the construction
    std::vector<BridgeCoupling> coupling;     // every pair, first < second
    std::optional<double> l2d;                // of the first two environments
    std::optional<double> flankingTerm;       // Σ U·l of the flanking sections of that pair
    std::optional<double> psi;                // W/(m K)
    std::vector<BridgeSurfaceMinimum> minima; // per environment that touches a solid
    std::optional<double> fRsi;
    double indoorHumidity = kBridgeDefaultIndoorHumidity; // %, of the first environment
    std::optional<double> dewPoint;                       // of the first environment's air
    std::optional<bool> condensationFree; // its lowest surface temperature above the dew point
    std::vector<BridgeProbeValue> probes;
    std::vector<BridgeLevel> levels;
    BridgeField field; // the finest grid's field

    const BridgeSurfaceMinimum* MinimumOf(int environment) const;
};

struct BridgeOptions {
    BridgeSolverKind solver = BridgeSolverKind::Direct;
    // One grid of this cell size (mm) instead of the refinement.
    std::optional<double> cellSize;
    // The refinement makes no grid with more cells than this (1.5 million: a few seconds and a
    // few hundred megabytes for the factorisation).
    std::int64_t maxCells = 1'500'000;
    // Told before each grid is solved (its number from 0 and its cells); false cancels.
    std::function<bool(int level, std::int64_t cells)> progress;
};

// Calculates the model (which CheckBridgeModel refuses or accepts first).
BridgeResult CalculateBridge(const BridgeModel& model, const BridgeOptions& options = {});

// The temperature at a point of the field (bilinear between the cell centres and the faces
// on environments); none outside the solids.
std::optional<double> BridgeTemperatureAt(const BridgeModel& model, const BridgeField& field, double x,
                                          double y);

} // namespace zelvin
