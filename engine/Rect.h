#pragma once
#include "engine/Layer.h"
#include "engine/LayerFlags.h"

#include <algorithm>
#include <array>

namespace zelvin {

constexpr int kMaxLayers = 100;

// The layer set: fixed room for 100 layers, never grown.
struct Rect {
    // Records in use. A slot flagged deleted only arises in a set built in memory: a file's
    // deleted slots are not read (ReadZld) and the program's own deletion removes the slot, so
    // the calculations take every used slot as a live layer.
    int layerCount = 0;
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

// Whether a slot's flags mark a deleted layer: any byte other than 0. A file may hold a value
// the program never writes (2, 255); such a slot is not shown, has no companion entry and is
// not stored again, so it is read as deleted everywhere, the writer included.
inline bool IsDeletedLayer(const LayerFlags& flags) {
    return flags.deleted != 0;
}

// True when `slot` is a used slot holding a deleted layer.
inline bool IsDeletedSlot(const Rect& set, int slot) {
    return IsUsedSlot(set, slot) && IsDeletedLayer(set.layerFlags[static_cast<std::size_t>(slot)]);
}

} // namespace zelvin
