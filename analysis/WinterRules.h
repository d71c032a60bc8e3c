#pragma once
// The rules of the thermal design code that the winter checks share: the insulation layer of a
// section, the density correction of the minimum resistance and the allowed moisture increase.
#include "analysis/WinterSection.h"

#include <optional>
#include <string_view>

namespace zelvin {

// Winter surface resistances of walls and roofs in contact with outdoor air, m2K/W.
inline constexpr double kWinterInnerResistance = 0.11;
inline constexpr double kWinterOuterResistance = 0.04;
// The largest inner-surface temperature difference of basic comfort, K.
inline constexpr double kComfortLimitWall = 3.0;
inline constexpr double kComfortLimitRoof = 4.0;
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
