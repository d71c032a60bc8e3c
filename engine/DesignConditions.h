#pragma once
#include <string>

namespace zelvin {

// The conditions a calculation is made for, made once from the document and the confirmed
// boundary conditions: city, orientation, indoor condition, the surface coefficients and what
// the climate figures are.
struct DesignConditions {
    int cityIndex = -1;          // position in the climate database, -1 for none chosen
    std::string verdictCityName; // UTF-8, as the verdict names it; empty without a city
    int orientation = 0;         // 0 east, 1 south, 2 west, 3 north, 4 roof
    bool airConditionedRoom = false;
    float innerCoefficient = 0; // αi, W/(m2 K)
    float outerCoefficient = 0; // αe, W/(m2 K)
    // What the climate data is ("气象数据：…", UTF-8): the verdict's last line; empty when no
    // city was chosen, for then no climate data was used.
    std::string climateSourceLine;
};

} // namespace zelvin
