#pragma once
// The results of a bridge calculation as the user reads them (the window's figures, the
// command line's text).
#include "bridge/BridgeResult.h"

#include <string>
#include <vector>

namespace zelvin {

// One line per figure, UTF-8: heat flows, L2D, ψ, the lowest surface temperatures, fRsi, the
// dew point and the verdict of the surface-condensation check, the probes and the grid.
std::vector<std::string> BridgeSummaryLines(const BridgeModel& model, const BridgeResult& result);

// The verdict alone: "内表面不结露" or "内表面结露", with the figures it rests on.
std::string BridgeVerdictText(const BridgeResult& result);

} // namespace zelvin
