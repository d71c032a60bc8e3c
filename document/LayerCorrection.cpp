#include "document/LayerCorrection.h"

#include "engine/Rect.h"

#include <cmath>

namespace zelvin {

const nlohmann::json* FindCompanionLayerEntry(const nlohmann::json& companion, int index) {
    if (index < 0 || !companion.is_object())
        return nullptr;
    const auto layers = companion.find("layers");
    if (layers == companion.end() || !layers->is_array() || static_cast<std::size_t>(index) >= layers->size())
        return nullptr;
    const nlohmann::json& entry = (*layers)[static_cast<std::size_t>(index)];
    return entry.is_object() ? &entry : nullptr;
}

nlohmann::json& CompanionLayerEntry(nlohmann::json& companion, int index) {
    if (!companion.is_object())
        companion = nlohmann::json::object();
    nlohmann::json& layers = companion["layers"];
    if (!layers.is_array())
        layers = nlohmann::json::array();
    while (layers.size() <= static_cast<std::size_t>(index))
        layers.push_back(nlohmann::json::object());
    nlohmann::json& entry = layers[static_cast<std::size_t>(index)];
    if (!entry.is_object())
        entry = nlohmann::json::object();
    return entry;
}

LayerCorrection ReadLayerCorrection(const nlohmann::json& companion, int liveLayer) {
    LayerCorrection c;
    const nlohmann::json* found = FindCompanionLayerEntry(companion, liveLayer);
    if (!found)
        return c;
    const nlohmann::json& entry = *found;
    const auto factor = entry.find("correctionFactor");
    if (factor == entry.end() || !factor->is_number())
        return c;
    const double a = factor->get<double>();
    if (!std::isfinite(a) || a < 1.0 || a > 3.0)
        return c;
    c.factor = static_cast<float>(a);
    const auto use = entry.find("useCorrection");
    c.use = use != entry.end() && use->is_boolean() && use->get<bool>();
    return c;
}

void WriteLayerCorrection(nlohmann::json& companion, int liveLayer, const LayerCorrection& correction) {
    if (liveLayer < 0)
        return;
    nlohmann::json& entry = CompanionLayerEntry(companion, liveLayer);
    if (correction.factor > 0) {
        // Two decimals, as the factor is printed: 1.1, not 1.100000023841858.
        entry["correctionFactor"] = std::round(static_cast<double>(correction.factor) * 1000.0) / 1000.0;
        entry["useCorrection"] = correction.use;
    } else {
        entry.erase("correctionFactor");
        entry.erase("useCorrection");
    }
}

int LiveLayerOfSlot(const Rect& layerSet, int slot) {
    if (!IsUsedSlot(layerSet, slot) || IsDeletedSlot(layerSet, slot))
        return -1;
    int live = 0;
    for (int s = 0; s < slot; ++s)
        if (!IsDeletedSlot(layerSet, s))
            ++live;
    return live;
}

} // namespace zelvin
