#pragma once
#include "engine/Rect.h"

#include <array>

namespace zelvin {

class TempField;

// Steady-state indices of the section, layers in array order, every value a 32-bit float.
struct SteadyIndices {
    struct Layer {
        float R;  // thickness / conductivity, m2K/W
        float S;  // storage coefficient of the layer's material
        float RS; // thermal inertia of the layer
    };
    int layerCount = 0;
    std::array<Layer, kMaxLayers> layers{};
    float D = 0;    // thermal inertia index
    float Rin = 0;  // inner air film
    float Rout = 0; // outer air film
    float R0 = 0;   // total resistance
    float K = 0;    // heat transfer coefficient
};

// Formed as the K and D listing shows them. The section must have passed
// ValidateForCalculation (no guard against zero conductivity here).
SteadyIndices ComputeSteadyIndices(const TempField& field);

} // namespace zelvin
