#pragma once
// The physical bounds of every figure a user types or a file brings in: a value outside them
// is refused with the bound named, in the window, in zelvin-cli and in the readers. They are
// far wider than any building material or design condition, and narrow enough that the model
// stays exact: a section of at most kSectionWidth keeps every layer edge to better than 0.01 mm
// in float, and no figure overflows or underflows the calculation. Beside CodeLimits.h: those
// are the code's limits a check judges by, these what the program accepts at all.
#include <string>
#include <string_view>

namespace zelvin {

struct InputBound {
    std::string_view what; // as the user knows the figure, Chinese
    std::string_view unit; // empty for a pure number
    double low, high;      // inclusive
    bool integer = false;

    bool Holds(double v) const {
        return v >= low && v <= high && (!integer || v == static_cast<long long>(v));
    }
};

inline constexpr InputBound kThicknessBound{"厚度", "mm", 0.1, 3000};
// The whole section, from the room side of the first layer to the outside of the last.
inline constexpr InputBound kSectionWidthBound{"构造总厚度", "mm", 0, 30000};
inline constexpr InputBound kDivisionsBound{"划分数", "", 1, 1000, true};
inline constexpr InputBound kConductivityBound{"导热系数 λ", "W/(m·K)", 0.001, 500};
inline constexpr InputBound kDensityBound{"密度 ρ", "kg/m³", 0.1, 25000};
inline constexpr InputBound kSpecificHeatBound{"比热容 c", "kJ/(kg·K)", 0.01, 20};
inline constexpr InputBound kVapourPermeabilityBound{"蒸汽渗透系数 μ", "10⁻⁴ g/(m·h·Pa)", 1e-6, 100};
inline constexpr InputBound kVapourResistanceBound{"蒸汽渗透阻 H", "m²·h·Pa/g", 0.001, 1e6};
inline constexpr InputBound kCorrectionFactorBound{"修正系数 a", "", 1, 3};
inline constexpr InputBound kTemperatureBound{"温度", "°C", -80, 100};
inline constexpr InputBound kHumidityBound{"相对湿度", "%", 1, 100};
inline constexpr InputBound kSurfaceCoefficientBound{"表面换热系数", "W/(m²·K)", 0.5, 200};
inline constexpr InputBound kAbsorptanceBound{"太阳辐射吸收系数", "", 0, 1};
inline constexpr InputBound kSolarRadiationBound{"太阳辐射强度", "W/m²", 0, 10000};
inline constexpr InputBound kAllowedMoistureBound{"重量湿度允许增量 [Δω]", "%", 0.01, 100};
inline constexpr InputBound kHeatingDaysBound{"供暖期天数", "d", 1, 366, true};

// Empty when `v` lies within the bound; else the refusal, naming the figure and its bound:
// "厚度应在 0.1 ~ 3000 mm 之间（输入的是 1e+09）。".
std::string OutsideBound(const InputBound& bound, double v);

} // namespace zelvin
