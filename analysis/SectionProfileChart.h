#pragma once
// The section figure of the calculation sheet: the layers to scale with their numbers and a
// legend of their names, a temperature scale, and the temperature profile of every hour of the
// computed day over them. A wall is drawn upright (room on the left, outside on the right, the
// temperature up the page); a roof lies flat (outside on top, the room below, the temperature
// across the page).
#include <string>
#include <vector>

namespace zelvin {

class DrawingSurface;

struct SectionProfileLayer {
    std::string name;    // UTF-8, as the sheet's layer table shows it
    double thickness{0}; // mm
};

struct SectionProfileInput {
    bool roof = false;
    std::vector<SectionProfileLayer> layers; // from the room outward, numbered 1, 2, ...
    // Node positions, mm from the inner surface, and the temperature at each node for every
    // profile drawn (hours 0..24); a profile's rows must have one value per node.
    std::vector<double> nodes;
    std::vector<std::vector<double>> profiles;
    int afternoonFrom = 12; // profiles from this index on are black, the earlier ones red
    // Said under the figure instead of the legend when there are too many layers to list.
    std::string legendNote;
};

// The size the figure is drawn in, pixels (its layout uses the 14-pixel face of the sheet).
struct SectionProfileSize {
    int width = 0, height = 0;
};
SectionProfileSize SectionProfileChartSize(const SectionProfileInput& input);

// At most this many layers are listed in the legend; more get `legendNote`.
inline constexpr int kSectionLegendLayers = 12;

void DrawSectionProfileChart(DrawingSurface& surface, const SectionProfileInput& input);

} // namespace zelvin
