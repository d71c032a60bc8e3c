#pragma once
#include "engine/Layer.h"
#include "engine/LayerFlags.h"

#include <algorithm>
#include <array>

namespace zelvin {

constexpr int kMaxLayers = 100;

// The layer set: fixed room for 100 layers, never grown.
struct Rect {
    int layerCount = 0; // records in use, deleted ones included
    std::array<LayerFlags, kMaxLayers> layerFlags{};
    std::array<Layer, kMaxLayers> layers{};
};

// Whether two layer sets hold the same count, flags and layers (SameLayer), every slot
// compared.
inline bool SameLayerSet(const Rect& a, const Rect& b, bool withEdges = true) {
    if (a.layerCount != b.layerCount)
        return false;
    for (std::size_t i = 0; i < a.layers.size(); ++i) {
        const LayerFlags& x = a.layerFlags[i];
        const LayerFlags& y = b.layerFlags[i];
        if (x.deleted != y.deleted || x.serial != y.serial || x.position != y.position ||
            !SameLayer(a.layers[i], b.layers[i], withEdges))
            return false;
    }
    return true;
}

// The slots a layer set really holds, whatever a damaged count says: the count within
// 0..kMaxLayers.
inline int UsedSlots(const Rect& set) {
    return std::clamp(set.layerCount, 0, kMaxLayers);
}

// True when `slot` is one of those slots.
inline bool IsUsedSlot(const Rect& set, int slot) {
    return slot >= 0 && slot < UsedSlots(set);
}

} // namespace zelvin
