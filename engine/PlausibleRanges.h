#pragma once
// The usual ranges of building materials and surface coefficients. A figure inside the hard
// bounds (InputBounds.h) but outside these is taken as typed, with a warning that names it:
// such a figure is more often a slip (a decimal point, a unit) than a real material.
//   - ρ above 8000 kg/m³: heavier than steel (7850);
//   - λ below 0.15 W/(m·K) at a density of 1000 kg/m³ or more: dense materials, from aerated
//     concrete of that density (about 0.25) to steel, conduct heat better than that; only
//     light insulation is so low;
//   - c outside 0.3 … 4.5 kJ/(kg·K): metals (about 0.45) to water (4.19);
//   - αi outside 5 … 15 W/(m²·K) (the code's design value is 8.7), αe outside 5 … 40
//     (23 in winter, 19 in summer).
#include <string>

namespace zelvin {

// Empty when the layer's figures are usual; else one warning naming each unusual figure.
std::string ImplausibleMaterialFigures(double conductivity, double density, double specificHeat);
std::string ImplausibleSurfaceCoefficients(double inner, double outer);

} // namespace zelvin
