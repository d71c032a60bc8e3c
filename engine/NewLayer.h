#pragma once
#include "engine/Layer.h"

#include <cstdint>
#include <string_view>

namespace zelvin {

// The material part of a new layer.
struct LayerMaterial {
    std::string_view name; // UTF-8; a layer keeps what FittedMaterialName keeps of it
    float conductivity = 0;
    float density = 0;
    float specificHeat = 0;
    float storageCoefficient = 0;
};

// A layer record as the view creates it: yTop 50, yBottom 550, one row, outline style 0,
// edge names "内  部边界", edge value texts "?", edge parameters 0, edge kinds 0 and values -1.
Layer MakeNewLayer(float xLeft, float xRight, int divisions, const LayerMaterial& material,
                   std::uint8_t fillPattern);

} // namespace zelvin
