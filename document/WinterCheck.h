#pragma once
// The winter checks of a document: its section and conditions put together from the layers, the
// companion file and the winter climate data, and the result texts the window, the command line
// and the calculation sheet show.
#include "analysis/InternalCondensation.h"
#include "analysis/WinterInsulation.h"
#include "document/VapourPermeabilityTable.h"
#include "document/WinterClimate.h"
#include "document/WinterSettings.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zelvin {

class TempField;

// The two tables of the data folder the winter checks read.
struct WinterData {
    WinterClimate climate;
    VapourPermeabilityTable vapour;
};

// Reads both tables from `dataDirectory` (ending with '/'), and the vapour permeabilities of the
// user's own library at `userLibraryPath` when given. A missing or damaged winter climate table
// is an error (message); the vapour tables are optional.
bool LoadWinterData(const std::string& dataDirectory, WinterData& data, std::string& error,
                    const std::string& userLibraryPath = {});

// Only the vapour permeabilities: the table of the data folder and the user library's values.
void LoadVapourPermeabilities(const std::string& dataDirectory, const std::string& userLibraryPath,
                              VapourPermeabilityTable& vapour);

// Where the vapour permeability a winter check uses for a layer comes from.
enum class VapourSource { None, Typed, UserLibrary, Table };

struct LayerVapourPermeability {
    std::optional<double> mu; // 1e-4 g/(m h Pa)
    VapourSource source = VapourSource::None;
};

// The vapour permeability of layer `index` (companion "layers" entry) named `nameUtf8`: the
// value typed for the layer, else the user library's, else the shipped table's.
LayerVapourPermeability FindLayerVapourPermeability(const nlohmann::json& companion, int index,
                                                    const std::string& nameUtf8,
                                                    const VapourPermeabilityTable& vapour);

// The section from the room outward, without changing the document: layers ordered by their
// left edge, each with its correction factor and vapour permeability (the companion's, else the
// vapour table's by material name). Refuses layers that do not touch or cannot be computed.
bool BuildWinterSection(const TempField& field, const nlohmann::json& companion,
                        const VapourPermeabilityTable& vapour, WinterSection& section, std::string& error);

struct WinterCase {
    WinterSection section;
    WinterCity city;
    WinterSettings settings;
    WinterInsulationInput insulation;
    CondensationInput condensation;
    bool outdoorTemperatureTyped = false;
    bool heatingFromData = true; // heating-period figures are the city's, not typed
};

// Puts a case together. The city is `settings.city`, else `documentCityUtf8`; refused with a
// message when there is none or the winter data does not know it.
bool PrepareWinterCase(const TempField& field, const nlohmann::json& companion,
                       const WinterSettings& settings, const std::string& documentCityUtf8,
                       const WinterData& data, WinterCase& out, std::string& error);

// The heating-period conditions are usable: the city has a heating period or they were typed.
bool HasHeatingPeriod(const WinterCase& c);

// Result texts (UTF-8), each ending with the verdict line "满足规范要求" or "不满足规范要求!!!".
std::string WinterInsulationText(const WinterCase& c, const WinterInsulationResult& r);
std::string CondensationText(const WinterCase& c, const CondensationResult& r);

// The defaults in the result that rest on rules not confirmed against the printed code.
std::vector<std::string> WinterUnverifiedDefaults(const WinterCase& c, const WinterInsulationResult& r);

} // namespace zelvin
