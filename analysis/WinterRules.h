#pragma once
// The rules of the thermal design code that the winter checks share: the insulation layer of a
// section, the density correction of the minimum resistance and the allowed moisture increase.
#include "analysis/WinterSection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvin {

// Winter surface resistances of walls and roofs in contact with outdoor air below 3000 m, m2K/W
// (table B.4.1).
inline constexpr double kWinterInnerResistance = 0.11;
inline constexpr double kWinterOuterResistance = 0.04;

// What the outer surface of a construction faces in winter (table B.4.1-2).
enum class WinterOuterSurface {
    OutdoorAir,             // walls, roofs, floors in contact with outdoor air
    UnheatedWithWindows,    // an unheated space with windows (attic, basement with windows)
    UnheatedWithoutWindows, // an unheated space without windows
};

struct SurfaceResistances {
    double inner = kWinterInnerResistance;
    double outer = kWinterOuterResistance;
    std::string clause; // "表B.4.1", "表B.4.2（海拔 3501~4000 m）"
};

// Ri and Re by the outer surface and the altitude of the site in m: table B.4.1 up to 3000 m,
// table B.4.2 above (the highest band beyond 5000 m). `ribbedCeiling`: the inner surface is a
// ceiling with ribs deeper than 0.3 of their spacing (h/s > 0.3), which takes the tables' larger
// Ri (B.4.1: 0.13 instead of 0.11); else a flat surface or shallow ribs (h/s ≤ 0.3).
SurfaceResistances WinterSurfaceResistances(WinterOuterSurface outer, double altitude,
                                            bool ribbedCeiling = false);

// Table 3.2.2: the winter outdoor design temperature te by the heat inertia D of the section.
enum class OutdoorTemperatureType { I, II, III, IV };
struct WinterOutdoorTemperature {
    OutdoorTemperatureType type = OutdoorTemperatureType::I;
    double te = 0;
};
// tw: the winter design temperature; teMin: the lowest daily mean temperature.
WinterOutdoorTemperature OutdoorTemperatureByInertia(double D, double tw, double teMin);
// "Ⅰ" ... "Ⅳ"
const char* OutdoorTemperatureTypeName(OutdoorTemperatureType type);
// "te = 0.6·tw + 0.4·te,min" and its D range, for the texts.
const char* OutdoorTemperatureFormula(OutdoorTemperatureType type);
// A layer whose material says nothing counts as insulation when its conductivity is below this
// (the program's own fallback).
inline constexpr double kInsulationConductivity = 0.25;

// Whether a layer is insulation: as set for it, else by kInsulationConductivity.
bool IsInsulationLayer(const WinterLayer& layer);
// The insulation layers, from the room outward.
std::vector<int> InsulationLayers(const WinterSection& section);

// The insulation layer of the condensation interface (7.1.6): the outermost insulation layer
// with a dense (not insulating) layer on its outer side, also when the section has two or more
// insulation layers; without one, the outermost insulation layer; -1 when there is none.
int InsulationLayerIndex(const WinterSection& section);

// The density epsilon1 is read with (5.1.4 and its commentary): the thickness-weighted density of
// the layers other than the insulation. The whole section's when every layer, or none, is
// insulation, and when the section is self-insulating (the program's own rule): its insulation is
// block or fill of kSelfInsulatingDensity or more (aerated or foam concrete, cement perlite) and
// thicker than the other layers together.
inline constexpr double kSelfInsulatingDensity = 300;
double CorrectionDensity(const WinterSection& section);

// Density correction factor epsilon1 of the minimum thermal resistance.
double DensityFactor(double density);

// A row of table 7.1.2: the allowed increase [dw] of the weight humidity of an insulation
// material during the heating period, %. The public text of the 2016 table keeps the rows' names
// but lost every figure; the rows the 1993 table had keep its figure, the new rows have none.
struct MoistureRow {
    std::string_view name; // as the 2016 table names it
    std::optional<double> allowedIncrease;
};

// The row of a material, from its name and dry density; nullptr when it belongs to none.
const MoistureRow* FindMoistureRow(std::string_view materialNameUtf8, double density);

// [dw] of the material's row, in %; empty when no row applies or the row has no figure.
std::optional<double> AllowedMoistureIncrease(std::string_view materialNameUtf8, double density);

} // namespace zelvin
