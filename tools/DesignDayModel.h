#pragma once
#include <array>

namespace zelvin::tools {

// A place and its two published summer design temperatures.
struct DesignSite {
    double latitude = 0;  // degrees north
    double elevation = 0; // metres
    double tMax = 0;      // summer air-conditioning outdoor design dry-bulb temperature, deg C
    double tMean = 0;     // summer design daily mean temperature, deg C
};

// One clear summer design day: air temperature and solar radiation on the five surfaces
// (east, south, west, north, horizontal) at the full hours 0..23 (apparent solar time).
struct DesignDay {
    std::array<double, 24> airTemperature{};
    std::array<std::array<double, 24>, 5> radiation{};
};

inline constexpr int kDesignDayOfYear = 202; // 21 July

// Air temperature from the hourly shape factors; radiation from a clear sky with Hottel's
// beam transmittance, Liu and Jordan's diffuse fraction, an isotropic sky and ground
// reflectance 0.2.
DesignDay MakeDesignDay(const DesignSite& site);

} // namespace zelvin::tools
