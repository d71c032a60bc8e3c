#include "analysis/VapourPressure.h"

#include <cmath>

namespace zelvin {

namespace {
// Over water, t >= 0 deg C.
constexpr double kWaterA = 610.94, kWaterB = 17.625, kWaterC = 243.04;
// Over ice, t < 0 deg C.
constexpr double kIceA = 611.21, kIceB = 22.587, kIceC = 273.86;
} // namespace

double SaturationPressure(double t) {
    if (t >= 0.0)
        return kWaterA * std::exp(kWaterB * t / (t + kWaterC));
    return kIceA * std::exp(kIceB * t / (t + kIceC));
}

double DewPointOfPressure(double p) {
    if (p >= kWaterA) {
        const double g = std::log(p / kWaterA);
        return kWaterC * g / (kWaterB - g);
    }
    const double g = std::log(p / kIceA);
    return kIceC * g / (kIceB - g);
}

double DewPoint(double temperature, double humidityPercent) {
    return DewPointOfPressure(humidityPercent / 100.0 * SaturationPressure(temperature));
}

} // namespace zelvin
