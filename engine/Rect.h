#pragma once
#include "engine/LayerRecord.h"

#include <array>

namespace zelvin {

constexpr int kMaxLayers = 100;

// The layer set: fixed room for 100 layers, never grown.
struct Rect {
    int layerCount = 0; // records in use, deleted ones included
    std::array<LayerFlags, kMaxLayers> layerFlags{};
    std::array<LayerRecord, kMaxLayers> layers{};
};

} // namespace zelvin
