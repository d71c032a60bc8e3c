#pragma once
// The bridge command's model and results: read from the file with the material library,
// calculated, and given as JSON; shared by `bridge` and its drawing program's pictures.
#include "bridge/BridgeResult.h"
#include "cli/Commands.h"

#include <optional>

namespace zelvin {

struct BridgeCase {
    BridgeModel model;
    BridgeResult result;
};

// Reads options.positional[0] and calculates it; a refusal (unreadable file, model that
// cannot be calculated) is returned as the outcome instead.
std::optional<Outcome> LoadBridgeCase(const CliOptions& options, const CliContext& context, BridgeCase& c);

// `bridge --json`: cells, heatFlows, coupling, psi, minimumSurfaceTemperature, fRsi, probes,
// then dewPoint, indoorHumidity, condensationFree, converged, levels.
Json BridgeResultJson(const BridgeCase& c);

// What `bridge` prints: the JSON or the figures, one per line.
Outcome BridgeResultOutcome(const CliOptions& options, const BridgeCase& c);

} // namespace zelvin
