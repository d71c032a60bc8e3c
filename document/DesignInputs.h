#pragma once
// The one design section and the one set of design conditions of a document: every
// calculation, listing, chart and sheet takes these, so they all see the same λc and S.
#include "engine/DesignConditions.h"
#include "engine/DesignSection.h"

#include <nlohmann/json.hpp>
#include <string>

namespace zelvin {

class CZelvinDoc;
struct FactorZone;
class TempField;
class VapourPermeabilityTable;

// The layers of `field` with the companion's correction factors: λc = a·λ and S worked out
// again from λc where the factor is in use (the stored S is kept where it is not, so a section
// without factors computes exactly as entered). With `vapour`, each layer's μ: the companion's
// typed value, else the user library's, else the shipped table's. With `zone` (a city with a
// zone), a factor that came with a material of table B.2 is the table's cell for the layer's use
// (its setting, else its position) and the zone; a typed factor stays.
DesignSection MakeDesignSection(const TempField& field, const nlohmann::json& companion,
                                const VapourPermeabilityTable* vapour = nullptr,
                                const FactorZone* zone = nullptr);
DesignSection MakeDesignSection(const CZelvinDoc& doc, const VapourPermeabilityTable* vapour = nullptr);

// The conditions last confirmed for the document: its city, orientation, indoor condition,
// surface coefficients and the climate source line (none without a city).
DesignConditions MakeDesignConditions(const CZelvinDoc& doc);
// The conditions of one case of a study whose boundary conditions were set on `field`: its
// coefficients, the indoor condition and the city name the verdict gives.
DesignConditions CaseConditions(const TempField& field, bool airConditionedRoom,
                                const std::string& verdictCityName);

} // namespace zelvin
