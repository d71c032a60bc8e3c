#pragma once
// The thermal bridges of a project's construction and the mean K they give:
// K_m = K + Σ ψ·l / A, each ψ from the bridge's file or from a template made from the
// construction's own layers, l / A the bridge's length per area of the construction.
#include "bridge/BridgeModel.h"
#include "bridge/BridgeTemplates.h"
#include "document/ConstructionKind.h"
#include "document/Project.h"
#include "document/io/BridgeFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

// What a bridge's calculation gives the construction.
struct BridgeFigures {
    bool ok = false;
    std::string message; // why it could not be calculated
    std::optional<double> psi;
    std::optional<double> minimumSurfaceTemperature; // deg C, of the first environment
    std::optional<double> fRsi;
    bool converged = false;
};
// The figures of a model by the default refinement.
BridgeFigures SolveBridgeFigures(const BridgeModel& model);
using BridgeSolver = std::function<BridgeFigures(const BridgeModel&)>;

struct ConstructionBridge {
    std::string name;
    std::string source;                  // where ψ comes from: "文件 …" or "模板 …"
    std::optional<double> lengthPerArea; // m/m²
    BridgeFigures figures;
    std::string error; // why there is no ψ (figures.psi is empty then)
};

// The bridges of `construction` calculated: a file is read relative to `projectFolder` (ending
// with '/') with `lookup` for its library materials; a template is made from `wall` (the
// construction's layers from the room outward; `wallError` says why there are none).
std::vector<ConstructionBridge>
CalculateConstructionBridges(const ProjectConstruction& construction, const std::string& projectFolder,
                             const std::vector<BridgeWallLayer>& wall, const std::string& wallError,
                             const BridgeMaterialLookup& lookup, const BridgeSolver& solve);

// Σ ψ·l / A in W/(m²·K); none when a bridge has no ψ or no length per area.
std::optional<double> BridgeAddition(const std::vector<ConstructionBridge>& bridges);

// Why the energy limit of a construction with bridges is held against K_m: the clause that asks
// for the mean K (the external walls), or that the code's texts read say nothing for the kind.
std::string MeanKBasis(ConstructionKind kind);

} // namespace zelvin
