#pragma once
#include <string>

namespace zelvin {

// One case of a sweep: a city of the climate data, an orientation and an indoor condition.
struct SweepCase {
    int city = 0;
    std::string cityName; // UTF-8
    int orientation = 0;
    int indoorCondition = 0; // 0 air-conditioned, 1 natural ventilation
};

} // namespace zelvin
