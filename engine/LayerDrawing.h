#pragma once
#include "engine/Layer.h"
#include "engine/ViewGeometry.h"

namespace zelvin {

class DrawingSurface;
struct Rect;

// The construction drawing of the view: one layer with its hatch, outline, the "室 内" label
// and optionally its grid lines.
void DrawLayer(DrawingSurface& surface, const Layer& layer, const ViewGeometry& view, bool grid);
// Every live layer in slot order.
void DrawLayerSet(DrawingSurface& surface, const Rect& layers, const ViewGeometry& view, bool grid);
// The highlight of a created or picked layer: solid fill in its colour, grid lines always.
// Sets the layer's yTop and yBottom to 50 and 550 first.
void DrawLayerHighlight(DrawingSurface& surface, Layer& layer, const ViewGeometry& view);

} // namespace zelvin
