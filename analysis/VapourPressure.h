#pragma once
// Saturation vapour pressure and dew point of moist air at standard pressure.

namespace zelvin {

// Pa at t in deg C: a Magnus-type formula over water for t >= 0 and over ice below 0, which
// reproduces the published saturation tables within 1 % from -40 to +40 deg C.
double SaturationPressure(double temperature);
// The temperature whose saturation pressure is `vapourPressure` (Pa, > 0): the inverse of
// SaturationPressure, over ice below 0 deg C.
double DewPointOfPressure(double vapourPressure);
// Dew point of air at `temperature` and relative humidity `humidityPercent` (0 < rh <= 100).
double DewPoint(double temperature, double humidityPercent);

} // namespace zelvin
