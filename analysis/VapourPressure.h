#pragma once
// Saturation vapour pressure and dew point of moist air at standard pressure.

namespace zelvin {

// Pa at t in deg C: table B.8 of the code (whole degrees from -20 to +50, over ice below 0),
// interpolated linearly in the logarithm of the pressure; outside the table a Magnus-type
// formula (over water for t >= 0, over ice below).
double SaturationPressure(double temperature);
// The temperature whose saturation pressure is `vapourPressure` (Pa, > 0): the inverse of
// SaturationPressure.
double DewPointOfPressure(double vapourPressure);
// Dew point of air at `temperature` and relative humidity `humidityPercent` (0 < rh <= 100).
double DewPoint(double temperature, double humidityPercent);

} // namespace zelvin
