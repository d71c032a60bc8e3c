#pragma once

namespace zelvin {

// Heat-storage coefficient S in W/(m*m*K) for a 24-hour period:
// 0.27 * sqrt(conductivity * density * specificHeat), specific heat in kJ/(kg*K)
// (0.27 is sqrt(2*pi/(3.6*24)) rounded). Product and root in double, 0.27 as the float
// 0.27000001, result rounded to float. Any zero property gives 0.
float StorageCoefficientOf(float conductivity, float density, float specificHeat);

} // namespace zelvin
