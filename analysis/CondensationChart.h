#pragma once
// The chart of the internal condensation check: the section's layers to scale, in thermal
// resistance or in thickness, the saturation pressure curve Ps, the vapour pressure line Pm,
// the zone where Pm exceeds Ps shaded, and the figures beside it. Drawn in the area of the
// other result charts.
#include "analysis/InternalCondensation.h"
#include "analysis/WinterSection.h"

#include <string>
#include <vector>

namespace zelvin {

class DrawingSurface;

enum class CondensationAxis { Resistance, Thickness };

struct CondensationChartInput {
    const WinterSection* section = nullptr;
    const CondensationResult* result = nullptr; // ok() must be true
    double indoorTemperature = 0;
    double outdoorTemperature = 0; // heating-period mean
    CondensationAxis axis = CondensationAxis::Resistance;
    std::string title;              // UTF-8
    std::vector<std::string> notes; // lines under the figures (UTF-8)
};

// Pixels of the plot: x from the inner surface (kLeft) to the outer surface (kRight), pressure
// from 0 (kBottom) up to the largest drawn pressure (kTop).
inline constexpr int kCondensationLeft = 470;
inline constexpr int kCondensationRight = 1046;
inline constexpr int kCondensationTop = 50;
inline constexpr int kCondensationBottom = 410;

// The x of a point at distance `fraction` (0..1) of the section on the chosen axis.
int CondensationX(double fraction);

// Positions of the interfaces on the chosen axis as fractions 0..1 of the section.
std::vector<double> InterfaceFractions(const WinterSection& section, CondensationAxis axis);

void DrawCondensationChart(DrawingSurface& surface, const CondensationChartInput& input);

} // namespace zelvin
