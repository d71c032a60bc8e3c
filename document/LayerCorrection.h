#pragma once
#include <nlohmann/json.hpp>

namespace zelvin {

struct Rect;

// The correction factor a of a layer's conductivity, kept in the companion file's "layers"
// array (entry i for the i-th live layer, keys "correctionFactor" and "useCorrection"): the
// layer keeps λ as entered, and a calculation uses λc = a·λ while `use` is on.
struct LayerCorrection {
    float factor = 0; // 0: none
    bool use = false;

    // True when a calculation multiplies λ by the factor.
    bool applies() const { return use && factor > 0; }
};

// The companion's "layers" entry of live layer `index` (LiveLayerOfSlot: the number the layer
// has in the saved file, where slots marked deleted are left out; every entry of "layers" is
// keyed so, never by slot): null when there is none, it is not an object or `index` is
// negative; for writing, made (padding "layers" with empty objects) and returned.
const nlohmann::json* FindCompanionLayerEntry(const nlohmann::json& companion, int index);
nlohmann::json& CompanionLayerEntry(nlohmann::json& companion, int index);

// Factors outside 1..3 and entries that are not what they should be (a damaged or hand-made
// companion) read as no correction.
LayerCorrection ReadLayerCorrection(const nlohmann::json& companion, int liveLayer);
// Pads "layers" with empty objects up to the layer and keeps the entry's other keys. A
// correction without factor removes both keys.
void WriteLayerCorrection(nlohmann::json& companion, int liveLayer, const LayerCorrection& correction);

// The live layer (not deleted) a slot of the layer set holds, -1 for a deleted or unused slot.
int LiveLayerOfSlot(const Rect& layerSet, int slot);

} // namespace zelvin
