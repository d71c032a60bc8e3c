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

// Air temperature from the hourly shape factors; radiation from the ASHRAE 2009 clear-sky form
// (beam E0 exp(-tau_b m^ab), diffuse E0 exp(-tau_d m^ad)) whose optical depths are fitted so that
// the noon values equal those of Hottel's beam transmittance and Liu and Jordan's diffuse
// fraction; an isotropic sky and ground reflectance 0.2.
DesignDay MakeDesignDay(const DesignSite& site);

// Relative air mass at a solar altitude (degrees), Kasten and Young 1989.
double AirMass(double altitudeDegrees);

// The beam and diffuse optical depths of the clear-sky form and its two air-mass exponents.
struct ClearSkyDepths {
    double beam = 0;
    double diffuse = 0;
    double beamExponent() const { return 1.454 - 0.406 * beam - 0.268 * diffuse + 0.021 * beam * diffuse; }
    double diffuseExponent() const { return 0.507 + 0.205 * beam - 0.080 * diffuse - 0.190 * beam * diffuse; }
};
// The depths for which the form gives `beamNormal` and `diffuseHorizontal` (W/m2) at the solar
// altitude `altitudeDegrees` with the extraterrestrial normal irradiance `extraterrestrial`.
ClearSkyDepths FitClearSkyDepths(double extraterrestrial, double beamNormal, double diffuseHorizontal,
                                 double altitudeDegrees);

} // namespace zelvin::tools
