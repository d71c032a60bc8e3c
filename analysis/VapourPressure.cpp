#include "analysis/VapourPressure.h"

#include <cmath>
#include <cstddef>

namespace zelvin {

namespace {
// Over water, t >= 0 deg C.
constexpr double kWaterA = 610.94, kWaterB = 17.625, kWaterC = 243.04;
// Over ice, t < 0 deg C.
constexpr double kIceA = 611.21, kIceB = 22.587, kIceC = 273.86;

double MagnusPressure(double t) {
    if (t >= 0.0)
        return kWaterA * std::exp(kWaterB * t / (t + kWaterC));
    return kIceA * std::exp(kIceB * t / (t + kIceC));
}

double MagnusDewPoint(double p) {
    if (p >= kWaterA) {
        const double g = std::log(p / kWaterA);
        return kWaterC * g / (kWaterB - g);
    }
    const double g = std::log(p / kIceA);
    return kIceC * g / (kIceB - g);
}

// Table B.8, Ps in Pa at -20, -19, ..., +50 deg C. The public text of three rows (-4, 5 and 11)
// is garbled; they are left out (0) and their degree is interpolated between the neighbours.
constexpr int kFirst = -20;
constexpr double kTable[] = {
    102.7,  113.3,  125.3,  137.3,  150.7,  165.3,  181.3,   198.6,   217.3,   237.3,   260.0,   284.0,
    309.3,  337.3,  368.0,  401.3,  0,      476.0,  517.3,   562.6,   610.6,   657.3,   705.3,   757.3,
    813.3,  0,      934.6,  1001.2, 1071.9, 1147.9, 1227.9,  0,       1401.2,  1497.2,  1597.2,  1703.9,
    1817.2, 1937.2, 2062.5, 2195.8, 2337.1, 2486.5, 2642.4,  2809.1,  2983.7,  3167.7,  3361.0,  3565.0,
    3779.0, 4005.0, 4243.6, 4493.0, 4755.6, 5030.2, 5319.5,  5623.5,  5942.2,  6276.8,  6626.1,  6994.1,
    7379.0, 7780.7, 8202.0, 8641.9, 9103.2, 9585.9, 10088.5, 10616.4, 11165.7, 11740.3, 12340.3,
};
constexpr int kRows = static_cast<int>(sizeof kTable / sizeof kTable[0]);
constexpr int kLast = kFirst + kRows - 1;

// The printed rows at or below and at or above degree `i` (an index), skipping the left-out ones.
int RowBelow(int i) {
    while (kTable[i] == 0)
        --i;
    return i;
}
int RowAbove(int i) {
    while (kTable[i] == 0)
        ++i;
    return i;
}

double Between(int lo, int hi, double t) {
    if (lo == hi)
        return kTable[lo];
    const double f = (t - (kFirst + lo)) / static_cast<double>(hi - lo);
    return std::exp(std::log(kTable[lo]) + f * (std::log(kTable[hi]) - std::log(kTable[lo])));
}

} // namespace

double SaturationPressure(double t) {
    if (!(t >= kFirst && t <= kLast))
        return MagnusPressure(t);
    int i = static_cast<int>(std::floor(t)) - kFirst;
    if (i >= kRows - 1)
        i = kRows - 2;
    const int lo = RowBelow(i);
    const int hi = RowAbove(t == kFirst + i && kTable[i] != 0 ? i : i + 1);
    return Between(lo, hi, t);
}

double DewPointOfPressure(double p) {
    if (!(p >= kTable[0] && p <= kTable[kRows - 1]))
        return MagnusDewPoint(p);
    int lo = 0;
    for (int k = 1; k < kRows; ++k) {
        if (kTable[k] == 0)
            continue;
        if (kTable[k] >= p) {
            const double a = std::log(kTable[lo]), b = std::log(kTable[k]);
            return kFirst + lo + (k - lo) * (std::log(p) - a) / (b - a);
        }
        lo = k;
    }
    return kLast;
}

double DewPoint(double temperature, double humidityPercent) {
    return DewPointOfPressure(humidityPercent / 100.0 * SaturationPressure(temperature));
}

} // namespace zelvin
