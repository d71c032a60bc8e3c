#include "document/StorageCoefficient.h"

#include <cmath>

namespace zelvin {

float StorageCoefficientOf(float conductivity, float density, float specificHeat) {
    constexpr float kFactor = 0.27f; // stored as 0.27000001
    double product =
        static_cast<double>(conductivity) * static_cast<double>(density) * static_cast<double>(specificHeat);
    return static_cast<float>(static_cast<double>(kFactor) * std::sqrt(product));
}

} // namespace zelvin
