#pragma once
#include "engine/Rect.h"

#include <array>

namespace zelvin {

class TempField;
struct DesignSection;

// Steady-state indices of the section, layers in array order, every value a 32-bit float.
struct SteadyIndices {
    struct Layer {
        float R;  // thickness / conductivity, m2K/W
        float S;  // storage coefficient of the layer's material
        float RS; // thermal inertia of the layer
    };
    int layerCount = 0;
    std::array<Layer, kMaxLayers> layers{};
    float D = 0;       // thermal inertia index
    float Rin = 0;     // inner air film
    float Rout = 0;    // outer air film
    float layersR = 0; // the layers' resistances alone
    float R0 = 0;      // total resistance
    float K = 0;       // heat transfer coefficient
};

// The steady indices of GB 50176-2016 3.4:
//   R  = δ / λ                    (3.4.1; λ the corrected conductivity λc where a factor is used)
//   S  the storage coefficient    (3.4.7, as the section carries it)
//   D  = Σ R·S                    (3.4.8 for a layer, 3.4.9 for the section)
//   R0 = Ri + Σ R + Re            (3.4.4; Ri = 1/αi and Re = 1/αe)
//   K  = 1 / R0                   (3.4.5)
// R, R0, K and D of the section (λc and its S from `section`, the surface coefficients αi and
// αe): the one place they are formed, for the temperature run, the
// K and D listing, the charts, the text report and the command line. Thickness in metres is
// (xRight - xLeft) * 0.001 rounded to a float, R = thickness / conductivity in floats. The sums
// follow the temperature run: R0 starts from the two films (1/αi + 1/αe) and adds the layers
// in array order; D and the layers' R add up from zero in the same order.
// The section must have passed ValidateForCalculation (no guard against zero conductivity).
SteadyIndices ComputeSteadyIndices(const Rect& layerSet, const DesignSection& section, float innerCoefficient,
                                   float outerCoefficient);
// The same with the surface coefficients the model stores.
SteadyIndices ComputeSteadyIndices(const TempField& field, const DesignSection& section);

} // namespace zelvin
