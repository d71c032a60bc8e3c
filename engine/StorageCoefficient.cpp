#include "engine/StorageCoefficient.h"

#include <cmath>

namespace zelvin {

float StorageCoefficientOf(float conductivity, float density, float specificHeat) {
    constexpr float kFactor = 0.27f; // stored as 0.27000001
    double product =
        static_cast<double>(conductivity) * static_cast<double>(density) * static_cast<double>(specificHeat);
    return static_cast<float>(static_cast<double>(kFactor) * std::sqrt(product));
}

bool StoredStorageBelongs(float stored, float conductivity, float density, float specificHeat) {
    const double own = StorageCoefficientOf(conductivity, density, specificHeat);
    return std::isfinite(stored) &&
           std::fabs(static_cast<double>(stored) - own) <= kStoredStorageTolerance * own;
}

float StorageCoefficientToUse(float stored, float conductivity, float density, float specificHeat) {
    return StoredStorageBelongs(stored, conductivity, density, specificHeat)
               ? stored
               : StorageCoefficientOf(conductivity, density, specificHeat);
}

} // namespace zelvin
