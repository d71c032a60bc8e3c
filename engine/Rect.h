#pragma once
#include "engine/LayerRecord.h"

#include <algorithm>
#include <array>

namespace zelvin {

constexpr int kMaxLayers = 100;

// The layer set: fixed room for 100 layers, never grown.
struct Rect {
    int layerCount = 0; // records in use, deleted ones included
    std::array<LayerFlags, kMaxLayers> layerFlags{};
    std::array<LayerRecord, kMaxLayers> layers{};
};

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
