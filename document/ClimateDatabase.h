#pragma once
#include <array>

namespace zelvin {

struct ClimateCity {
    char name[31] = {}; // GBK, at most 30 bytes
    float dailyMean = 0;
    float halfRange = 0;
    std::array<float, 24> airTemperature{};
    std::array<std::array<float, 24>, 5> solarRadiation{}; // by SunDirection, then hour
};

// The climate database read from Solar.bin; a city is identified by its position.
struct ClimateDatabase {
    static constexpr int kMaxCities = 1000;
    int cityCount = 0;
    std::array<ClimateCity, kMaxCities> cities{};
};

} // namespace zelvin
