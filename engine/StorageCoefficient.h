#pragma once

namespace zelvin {

// Heat-storage coefficient S in W/(m*m*K) for a 24-hour period:
// 0.27 * sqrt(conductivity * density * specificHeat), specific heat in kJ/(kg*K)
// (0.27 is sqrt(2*pi/(3.6*24)) rounded). Product and root in double, 0.27 as the float
// 0.27000001, result rounded to float. Any zero property gives 0.
float StorageCoefficientOf(float conductivity, float density, float specificHeat);

// How far a stored S may lie from the S of its layer's λ, ρ and c and still be taken as theirs.
// The published material tables print S beside λ, ρ and c, and their S and this formula differ
// by up to about 1 % (水泥砂浆 11.37 against 11.32); a stored S that far off is the table's and
// is used. One further off, or no finite number, belongs to other figures: no calculation
// takes it.
inline constexpr double kStoredStorageTolerance = 0.05;

// Whether `stored` is the S of λ, ρ and c within kStoredStorageTolerance.
bool StoredStorageBelongs(float stored, float conductivity, float density, float specificHeat);

// The S a calculation takes for a layer storing `stored`: that figure when it belongs to λ, ρ
// and c, else their own S.
float StorageCoefficientToUse(float stored, float conductivity, float density, float specificHeat);

} // namespace zelvin
