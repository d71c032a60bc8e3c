#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zelvin {

struct ClimateCity {
    std::string name; // UTF-8, of a GBK name of at most 30 bytes
    float dailyMean = 0;
    float halfRange = 0;
    std::array<float, 24> airTemperature{};
    std::array<std::array<float, 24>, 5> solarRadiation{}; // by SunDirection, then hour
};

// The climate database read from Solar.bin; a city is identified by its position.
struct ClimateDatabase {
    static constexpr int kMaxCities = 1000;
    int cityCount = 0;
    // The cities read, cityCount of them (a vector rather than room for all 1000: a program
    // that starts for one calculation would otherwise clear 600 kB it never uses).
    std::vector<ClimateCity> cities;
    // Where the data comes from (UTF-8), from the record after the end record; empty when the
    // file names no source.
    std::string source;

    // Access by position; a position outside 0..cityCount-1, an hour outside 0..23 or a
    // direction outside 0..4 gives null, an empty name or 0.
    const ClimateCity* city(int position) const {
        return (position >= 0 && position < cityCount && static_cast<std::size_t>(position) < cities.size())
                   ? &cities[static_cast<std::size_t>(position)]
                   : nullptr;
    }
    // UTF-8; empty for a position outside the table.
    std::string_view cityName(int position) const {
        const ClimateCity* c = city(position);
        return c ? std::string_view(c->name) : std::string_view();
    }
    float dailyMean(int position) const { return city(position) ? city(position)->dailyMean : 0.0f; }
    float halfRange(int position) const { return city(position) ? city(position)->halfRange : 0.0f; }
    float airTemperatureAt(int position, int hour) const {
        const ClimateCity* c = city(position);
        return (c && hour >= 0 && hour < 24) ? c->airTemperature[static_cast<std::size_t>(hour)] : 0.0f;
    }
    float radiationAt(int position, int sunDirection, int hour) const {
        const ClimateCity* c = city(position);
        if (!c || sunDirection < 0 || sunDirection > 4 || hour < 0 || hour >= 24)
            return 0.0f;
        return c->solarRadiation[static_cast<std::size_t>(sunDirection)][static_cast<std::size_t>(hour)];
    }
};

} // namespace zelvin
