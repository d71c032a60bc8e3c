#pragma once
// The winter calculation conditions of a document and the vapour permeability of its layers,
// kept in the companion file under "winter" and in the "layers" entries.
#include "analysis/WinterInsulation.h"
#include "document/ConstructionKind.h"
#include "engine/InputBounds.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvin {

struct WinterSettings {
    std::string city;              // UTF-8; empty: the city of the boundary conditions
    double indoorTemperature = 18; // ti, deg C
    double indoorHumidity = 60;    // phi_i, %
    // te typed by the user; empty: the city's outdoor design temperature for heating.
    std::optional<double> outdoorTemperature;
    WinterTarget target = WinterTarget::Comfort;
    double positionFactor = 1.0; // epsilon2
    // [dw] of the insulation, %; empty: the code's value for the material.
    std::optional<double> allowedMoistureIncrease;
    // Heating-period figures typed by the user; empty: the city's.
    std::optional<double> heatingMeanTemperature;
    std::optional<double> heatingMeanHumidity;
    std::optional<int> heatingDays;
    // What the construction is (its surface resistances and limits); empty: a roof when the
    // orientation is roof, else a wall.
    std::optional<ConstructionKind> kind;
    // The inner surface is a ceiling with ribs deeper than 0.3 of their spacing (h/s > 0.3):
    // the larger Ri of tables B.4.1 and B.4.2. Only for the kinds with a ceiling inside
    // (KindMayHaveRibbedCeiling).
    bool ribbedCeiling = false;

    bool operator==(const WinterSettings&) const = default;
};

// Whether the kind's inner surface may be a ceiling: a roof, or a floor between a heated room
// below and an unheated space above.
bool KindMayHaveRibbedCeiling(ConstructionKind kind);

// The kinds the winter checks know: wall, roof, floor-open, floor-unheated, wall-unheated.
bool IsWinterKind(ConstructionKind kind);
// "wall|roof|floor-open|floor-unheated|wall-unheated"
std::string WinterKindWords();

// The choices of the temperature difference factor ε2 (table 5.1.4-2): outdoor air, an
// unheated room with windows, one without; in the order the winter dialog offers them.
inline constexpr double kPositionFactors[3] = {1.0, 0.8, 0.5};
// The index of `factor` among kPositionFactors; empty when it is none of them.
std::optional<int> PositionFactorChoice(double factor);

// The bound the figure stored under "winter"[key] is held to, on read and when typed
// ("indoorTemperature", "indoorHumidity", "outdoorTemperature", "allowedMoistureIncrease",
// "heatingMeanTemperature", "heatingMeanHumidity", "heatingDays"); null for any other key.
const InputBound* WinterSettingBound(std::string_view key);

// The settings stored under "winter"; a missing key or a value of the wrong kind gives the
// default of that field.
WinterSettings ReadWinterSettings(const nlohmann::json& companion);
// One message for each winter figure of the companion outside its bound or of the wrong kind
// (a text where a number goes), and for a choice that is none of its choices (ε2, the target,
// the kind, the ribbed ceiling), all of which ReadWinterSettings drops, naming it and what is
// used instead.
std::vector<std::string> WinterSettingsOutsideBounds(const nlohmann::json& companion);
// The same for the "layers" entries: "layers" that is no list, an entry that is no object, and
// an entry's correction factor, μ or H of the wrong kind or outside its bound, each of which the
// calculation leaves out; named by the entry's number (from 1) and what is used instead.
std::vector<std::string> LayerEntriesOutsideBounds(const nlohmann::json& companion);
// Stores them under "winter" (other keys of the companion are kept).
void WriteWinterSettings(nlohmann::json& companion, const WinterSettings& settings);

// Whether live layer `index` (LiveLayerOfSlot) is insulation, as set for it in "layers"[index]
// ("insulation": true or false); empty: as its material says.
std::optional<bool> StoredInsulationRole(const nlohmann::json& companion, int index);
void StoreInsulationRole(nlohmann::json& companion, int index, std::optional<bool> insulation);

// H of a sheet or coating typed for live layer `index`, m2 h Pa/g ("vapourResistance"); empty: none.
std::optional<double> StoredVapourResistance(const nlohmann::json& companion, int index);

// mu of live layer `index` in 1e-4 g/(m h Pa), from "layers"[index].
std::optional<double> StoredVapourPermeability(const nlohmann::json& companion, int index);
// Sets or (empty) removes it; the other keys of the entry and of the companion stay.
void StoreVapourPermeability(nlohmann::json& companion, int index, std::optional<double> mu);

} // namespace zelvin
