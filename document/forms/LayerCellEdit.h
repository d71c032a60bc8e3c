#pragma once
#include <string_view>

namespace zelvin {

class CZelvinDoc;
struct Layer;
struct Rect;

// The values of a layer that the layer table edits in place.
enum class LayerValue { Thickness, Divisions, Conductivity, Density, SpecificHeat };

// One typed value for slot `slot`, checked as the layer dialog checks its boxes (a thickness
// must also be a positive number; the material values, read-only in the dialog, must be
// positive numbers, and S follows them). A refused value shows its message and changes
// nothing; an accepted one is one document edit, the layers outside moving along.
// True when the document changed.
bool EditLayerValue(CZelvinDoc& doc, int slot, LayerValue value, std::string_view textUtf8);

// The record slot `slot` of `set` takes when its thickness box is given `textUtf8` (mm), checked
// as the layer dialog checks it; the set itself is not changed. False (message shown) when refused.
bool LayerWithThickness(const Rect& set, int slot, std::string_view textUtf8, Layer& out);

// The vapour permeability μ typed for slot `slot` (10⁻⁴ g/(m·h·Pa)), kept in the companion's
// entry of the layer: a positive number sets it, an empty text clears it (the library's value
// counts again). A refused value shows its message and changes nothing; an accepted change is
// one document edit. True when the document changed.
bool EditLayerVapourPermeability(CZelvinDoc& doc, int slot, std::string_view textUtf8);
// Sets whether the layer counts as insulation in the winter checks: "yes", "no", or "" to let
// its material decide again. Kept in the companion's "layers" entry; shows why when refused.
bool EditLayerInsulationRole(CZelvinDoc& doc, int slot, std::string_view text);
// The layer's use for its correction factor: "external", "internal", or "" to let its position
// decide again. Anything else is refused with a message and changes nothing.
bool EditLayerFactorUse(CZelvinDoc& doc, int slot, std::string_view text);

} // namespace zelvin
