#pragma once
// The rules of the thermal design code that the winter checks share: the insulation layer of a
// section, the density correction of the minimum resistance and the allowed moisture increase.
#include "analysis/WinterSection.h"

#include <optional>
#include <string>
#include <string_view>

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
// table B.4.2 above (flat surfaces, h/s <= 0.3; the highest band beyond 5000 m).
SurfaceResistances WinterSurfaceResistances(WinterOuterSurface outer, double altitude);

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
// A layer counts as insulation when its conductivity is below this (the program's own rule).
inline constexpr double kInsulationConductivity = 0.25;

// The insulation layer: the layer of the lowest conductivity when that conductivity is below
// kInsulationConductivity (the first of equal ones); -1 when the section has none.
int InsulationLayerIndex(const WinterSection& section);

// The density the correction factor is read with: the thickness-weighted density of the section
// without its insulation layer; of the whole section when it has no insulation layer or when
// the insulation is the bulk of it (a self-insulating wall: the other layers together are
// thinner than the insulation).
double CorrectionDensity(const WinterSection& section);

// Density correction factor epsilon1 of the minimum thermal resistance.
double DensityFactor(double density);

// The allowed increase [dw] of the weight humidity of an insulation material during the heating
// period, in %, from the material's name and dry density; empty when no row applies.
std::optional<double> AllowedMoistureIncrease(std::string_view materialNameUtf8, double density);

} // namespace zelvin
