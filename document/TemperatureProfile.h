#pragma once
// The temperature profile the window shows every hour of a run: the node temperatures across
// the section between the day's lowest and highest boundary temperature.
#include "engine/ViewGeometry.h"

#include <span>

namespace zelvin {

class DrawingSurface;
class TempField;

// The profile of the node temperatures `nodes` (t[0..n+1]) of `field`'s grid at `hour`, with
// the Min and Max marks, on the view.
void DrawTemperatureProfile(DrawingSurface& surface, const TempField& field, const ViewGeometry& view,
                            int hour, std::span<const double> nodes);

} // namespace zelvin
