#pragma once
// The winter checks of a document: its section and conditions put together from the layers, the
// companion file and the winter climate data, and the result texts the window, the command line
// and the calculation sheet show.
#include "analysis/InternalCondensation.h"
#include "analysis/WinterInsulation.h"
#include "document/WinterSettings.h"
#include "document/data/CityClimateTable.h"
#include "document/data/ClimateZone.h"
#include "document/data/VapourPermeabilityTable.h"
#include "document/data/WinterClimate.h"
#include "engine/DesignSection.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zelvin {

struct FactorZone;

class TempField;

// The tables of the data folder the winter checks read.
struct WinterData {
    WinterClimate climate;     // the HVAC code's winter figures of the cities
    CityClimateTable stations; // the cities' zones and CBED station figures
    VapourPermeabilityTable vapour;
    DataFileStatus vapourStatus; // how the vapour table read: a refusal for want of μ names it
    std::string dataDirectory;   // where the correction-factor table and the library factors are read
};

// The refusal of the internal-condensation check `refusal`, with the reason the vapour table
// gave no μ when it could not be read (a missing table is not a set of layers without μ).
std::string CondensationRefusal(const WinterData& data, const std::string& refusal);

// Reads the tables from `dataDirectory` (ending with '/'), and the vapour permeabilities of the
// user's own library at `userLibraryPath` when given. A missing or damaged winter climate table
// is an error (message); the station and vapour tables are optional (without the station table
// te is the HVAC code's heating design temperature and no zone is named).
bool LoadWinterData(const std::string& dataDirectory, WinterData& data, std::string& error,
                    const std::string& userLibraryPath = {});

// Only the vapour permeabilities: the table of the data folder and the user library's values.
DataFileStatus LoadVapourPermeabilities(const std::string& dataDirectory, const std::string& userLibraryPath,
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

// The H a sheet or coating carries (m² h Pa/g): as typed for the layer, else as the design
// section has it, else from table B.6 by its material; empty for a layer of d/μ.
std::optional<double> LayerSheetResistance(const nlohmann::json& companion, const DesignLayer& layer,
                                           const VapourPermeabilityTable& vapour);

// Whether the layer of companion entry `index` named `nameUtf8` is insulation: as set for the
// layer, else true for a material of table 7.1.2, else by the library's group (保温材料); empty
// for a material the library does not know (the check then goes by its conductivity).
std::optional<bool> LayerInsulationRole(const nlohmann::json& companion, int index,
                                        const std::string& nameUtf8, double density,
                                        const VapourPermeabilityTable& vapour);

// The section from the room outward, without changing the document: layers ordered by their
// left edge, each with its correction factor and vapour permeability (the companion's, else the
// vapour table's by material name). Refuses layers that do not touch or cannot be computed.
// With `zone`, the factors of table B.2 as MakeDesignSection picks them.
bool BuildWinterSection(const TempField& field, const nlohmann::json& companion,
                        const VapourPermeabilityTable& vapour, WinterSection& section, std::string& error,
                        const FactorZone* zone = nullptr);

struct WinterCase {
    WinterSection section;
    WinterCity city;                    // the HVAC code's figures (its tw is shown for reference)
    std::optional<CityClimate> station; // the city's CBED station, when the data has it
    std::optional<ClimateZone> zone;
    WinterSettings settings;
    ConstructionKind kind = ConstructionKind::Wall;
    SurfaceResistances resistances; // Ri, Re and their table
    WinterInsulationInput insulation;
    CondensationInput condensation;
    bool outdoorTemperatureTyped = false;
    // te by the section's D from the station's tw / te,min (table 3.2.2); empty when te is typed
    // or there is no station (te is then the HVAC code's heating design temperature).
    std::optional<OutdoorTemperatureType> outdoorTemperatureType;
    bool heatingFromData = true;     // heating-period figures are the data's, not typed
    bool heatingFromStation = false; // ... and the station's rather than the HVAC code's
};

// The city a case is for: the winter conditions' own, else the document's; empty for none.
std::string WinterCityKey(const WinterSettings& settings, const std::string& documentCityUtf8);

// Puts a case together. The city is `settings.city`, else `documentCityUtf8`; refused with a
// message when there is none or the winter data does not know it.
bool PrepareWinterCase(const TempField& field, const nlohmann::json& companion,
                       const WinterSettings& settings, const std::string& documentCityUtf8,
                       const WinterData& data, WinterCase& out, std::string& error);

// "Ⅰ" ... "Ⅳ", or "typed", or "" (no station: the HVAC code's tw).
std::string OutdoorTemperatureTypeText(const WinterCase& c);
// The zone as the results show it, or "数据未给出" without a station table.
std::string WinterZoneText(const WinterCase& c);
// Where te comes from, for the texts: its type and formula, tw and te,min with the station.
std::string OutdoorTemperatureSource(const WinterCase& c);

// The heating-period conditions are usable: the city has a heating period or they were typed.
bool HasHeatingPeriod(const WinterCase& c);

// Result texts (UTF-8), each ending with the verdict line "满足规范要求" or "不满足规范要求!!!".
std::string WinterInsulationText(const WinterCase& c, const WinterInsulationResult& r);
std::string CondensationText(const WinterCase& c, const CondensationResult& r);

// Which data the winter figures come from, for the notes of the result.
std::string WinterDataNote(const WinterCase& c);

// The defaults in the result that rest on rules not confirmed against the printed code.
std::vector<std::string> WinterUnverifiedDefaults(const WinterCase& c, const WinterInsulationResult& r);

} // namespace zelvin
