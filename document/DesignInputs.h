#pragma once
// The one design section and the one set of design conditions of a document: every
// calculation, listing, chart and sheet takes these, so they all see the same λc and S.
#include "engine/DesignConditions.h"
#include "engine/DesignSection.h"

#include <nlohmann/json.hpp>

namespace zelvin {

class CZelvinDoc;
class TempField;
class VapourPermeabilityTable;
struct ProcessState;

// The layers of `field` with the companion's correction factors: λc = a·λ and S worked out
// again from λc where the factor is in use (the stored S is kept where it is not, so a section
// without factors computes exactly as entered). With `vapour`, each layer's μ: the companion's
// typed value, else the user library's, else the shipped table's.
DesignSection MakeDesignSection(const TempField& field, const nlohmann::json& companion,
                                const VapourPermeabilityTable* vapour = nullptr);
DesignSection MakeDesignSection(const CZelvinDoc& doc, const VapourPermeabilityTable* vapour = nullptr);

// The conditions last confirmed for the document: its city, orientation, indoor condition,
// surface coefficients and the climate source line (none without a city).
DesignConditions MakeDesignConditions(const TempField& field, const ProcessState& state);
DesignConditions MakeDesignConditions(const CZelvinDoc& doc);

} // namespace zelvin
