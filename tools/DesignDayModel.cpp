/*
 * Builds a 24-hour design day for a site: air temperature from its mean and maximum, and solar
 * irradiance on four walls and a horizontal surface from its latitude and elevation. Noon
 * irradiance is estimated first and two clear-sky depths are fitted to it. The hourly loop then
 * uses those depths with the air mass of each hour, so the fit has to come before the loop. Angles
 * are in radians inside the formulas, while site latitude, surface angles and the air mass
 * argument are in degrees.
 */
#include "tools/DesignDayModel.h"

#include <algorithm>
#include <cmath>

namespace zelvin::tools {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

// Hourly shape factors of the design-day air temperature; 0.52 at 14:00 is the maximum.
constexpr std::array<double, 24> kShape = {-0.26, -0.35, -0.38, -0.42, -0.45, -0.47, -0.41, -0.28,
                                           -0.12, 0.03,  0.16,  0.29,  0.40,  0.48,  0.52,  0.51,
                                           0.43,  0.39,  0.28,  0.14,  0.00,  -0.10, -0.17, -0.23};

struct Surface {
    double azimuth; // from south, west positive, degrees
    double tilt;    // degrees from horizontal
};
// In SunDirection order: east, south, west, north, horizontal.
constexpr std::array<Surface, 5> kSurfaces = {{{-90, 90}, {0, 90}, {90, 90}, {180, 90}, {0, 0}}};

} // namespace

// Takes degrees. The result is close to 1 with the sun overhead and about 38 at the horizon, where
// the second term keeps the divisor above zero. Below about -6.08 degrees the base of pow turns
// negative and the result is NaN; the hourly loop calls it only above the horizon.
double AirMass(double altitudeDegrees) {
    return 1.0 /
           (std::sin(altitudeDegrees * kDegree) + 0.50572 * std::pow(6.07995 + altitudeDegrees, -1.6364));
}

ClearSkyDepths FitClearSkyDepths(double extraterrestrial, double beamNormal, double diffuseHorizontal,
                                 double altitudeDegrees) {
    // ln(E0/Eb) = tau_b m^ab(tau_b, tau_d) and ln(E0/Ed) = tau_d m^ad(tau_b, tau_d): near noon m is
    // close to 1, so solving each for its own depth and repeating converges quickly.
    const double m = AirMass(altitudeDegrees);
    // Both irradiances must be positive, or the logarithms are not finite.
    const double lb = std::log(extraterrestrial / beamNormal);
    const double ld = std::log(extraterrestrial / diffuseHorizontal);
    ClearSkyDepths d{lb, ld};
    for (int i = 0; i < 200; ++i) {
        // Both new depths are computed from the same previous pair. The start values are the exact
        // solution for m = 1.
        const ClearSkyDepths next{lb / std::pow(m, d.beamExponent()), ld / std::pow(m, d.diffuseExponent())};
        const bool settled =
            std::fabs(next.beam - d.beam) < 1e-13 && std::fabs(next.diffuse - d.diffuse) < 1e-13;
        d = next;
        if (settled)
            break;
    }
    return d;
}

DesignDay MakeDesignDay(const DesignSite& site) {
    DesignDay day;
    // Dividing by 0.52 makes the 14:00 value equal tMax. With a mean of 30 and a maximum of 36,
    // 05:00 gives 30 - 0.47 × 6 / 0.52 = 24.58.
    for (std::size_t h = 0; h < 24; ++h)
        day.airTemperature[h] = site.tMean + kShape[h] * (site.tMax - site.tMean) / 0.52;

    const double n = kDesignDayOfYear;
    const double declination = 23.45 * kDegree * std::sin(360.0 * kDegree * (284.0 + n) / 365.0);
    const double latitude = site.latitude * kDegree;
    // Metres to kilometres, held within 0 to 2.5. The squared term in k reaches zero at 2.5 and
    // would grow again above it.
    const double altitudeKm = std::clamp(site.elevation / 1000.0, 0.0, 2.5);
    const bool tropical = site.latitude < 23.5;
    const double r0 = tropical ? 0.95 : 0.97;
    const double r1 = tropical ? 0.98 : 0.99;
    const double rk = 1.02;
    const double a0 = r0 * (0.4237 - 0.00821 * (6.0 - altitudeKm) * (6.0 - altitudeKm));
    const double a1 = r1 * (0.5055 + 0.00595 * (6.5 - altitudeKm) * (6.5 - altitudeKm));
    const double k = rk * (0.2711 + 0.01858 * (2.5 - altitudeKm) * (2.5 - altitudeKm));
    const double extraterrestrial = 1367.0 * (1.0 + 0.033 * std::cos(360.0 * kDegree * n / 365.0));

    // Noon beam-normal and diffuse-horizontal irradiance of Hottel's transmittance and Liu and
    // Jordan's diffuse fraction; the clear-sky form below is fitted to them.
    const double sinNoon = std::cos(latitude - declination);
    const double tauNoon = a0 + a1 * std::exp(-k / sinNoon);
    const ClearSkyDepths depths = FitClearSkyDepths(extraterrestrial, extraterrestrial * tauNoon,
                                                    extraterrestrial * sinNoon * (0.271 - 0.294 * tauNoon),
                                                    std::asin(sinNoon) / kDegree);

    for (std::size_t h = 0; h < 24; ++h) {
        // 15 degrees an hour from noon, negative in the morning: 14:00 gives 30 degrees.
        const double hourAngle = 15.0 * kDegree * (static_cast<double>(h) - 12.0);
        const double sinAltitude = std::cos(latitude) * std::cos(declination) * std::cos(hourAngle) +
                                   std::sin(latitude) * std::sin(declination);
        if (sinAltitude <= 0.0)
            continue; // below the horizon: all zero
        const double altitude = std::asin(sinAltitude);
        const double cosAltitude = std::cos(altitude);
        double cosAzimuth =
            (sinAltitude * std::sin(latitude) - std::sin(declination)) / (cosAltitude * std::cos(latitude));
        // Rounding can push the cosine just past 1, where acos would return NaN. acos has no sign,
        // so morning hours are negated below to match the east-negative azimuths of kSurfaces.
        double azimuth = std::acos(std::clamp(cosAzimuth, -1.0, 1.0));
        if (hourAngle < 0)
            azimuth = -azimuth;

        const double m = AirMass(altitude / kDegree);
        const double beamNormal =
            extraterrestrial * std::exp(-depths.beam * std::pow(m, depths.beamExponent()));
        const double diffuseHorizontal =
            extraterrestrial * std::exp(-depths.diffuse * std::pow(m, depths.diffuseExponent()));

        for (std::size_t s = 0; s < kSurfaces.size(); ++s) {
            const double tilt = kSurfaces[s].tilt * kDegree;
            const double cosIncidence =
                cosAltitude * std::cos(azimuth - kSurfaces[s].azimuth * kDegree) * std::sin(tilt) +
                sinAltitude * std::cos(tilt);
            // Sum of beam, sky diffuse and light reflected from the ground with factor 0.2. The
            // max drops the beam when the sun is behind the surface. A wall sees half the sky and
            // gets 0.1 of the horizontal total from the ground; the horizontal surface sees the
            // whole sky and gets nothing from the ground.
            day.radiation[s][h] =
                beamNormal * std::max(cosIncidence, 0.0) + diffuseHorizontal * (1.0 + std::cos(tilt)) / 2.0 +
                (beamNormal * sinAltitude + diffuseHorizontal) * 0.2 * (1.0 - std::cos(tilt)) / 2.0;
        }
    }
    return day;
}

} // namespace zelvin::tools
