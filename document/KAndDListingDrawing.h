#pragma once
// The K and D listing as the window shows it: each layer's R, S and RS, D, the resistances in
// series, R0 and K, on the result panel of the view.
namespace zelvin {

class DrawingSurface;
struct SteadyIndices;

// Clears the result panel and the listing's last progress text, then writes the figures of
// `indices` (red the layers and D, blue the resistances, R0 and K).
void DrawKAndDListing(DrawingSurface& surface, const SteadyIndices& indices);

} // namespace zelvin
