#include "engine/PlausibleRanges.h"

#include "platform/Format.h"

namespace zelvin {

namespace {

constexpr double kHeaviestDensity = 8000;
constexpr double kDenseMaterial = 1000, kDenseLowestConductivity = 0.15;
constexpr double kLowestSpecificHeat = 0.3, kHighestSpecificHeat = 4.5;
constexpr double kInnerLow = 5, kInnerHigh = 15, kOuterLow = 5, kOuterHigh = 40;

std::string Warning(const std::string& unusual) {
    return unusual.empty() ? std::string() : "请核对：" + unusual + "。数值已按输入采用。";
}

void Add(std::string& list, const std::string& item) {
    list += (list.empty() ? "" : "；") + item;
}

} // namespace

std::string ImplausibleMaterialFigures(double conductivity, double density, double specificHeat) {
    std::string unusual;
    if (density > kHeaviestDensity)
        Add(unusual, Format("密度 ρ = %g kg/m³ 超过钢材（约 7850 kg/m³）", density));
    if (density >= kDenseMaterial && conductivity < kDenseLowestConductivity)
        Add(unusual, Format("密度 %g kg/m³ 的材料导热系数 λ = %g W/(m·K) 过低（只有轻质保温材料才如此）",
                            density, conductivity));
    if (specificHeat < kLowestSpecificHeat || specificHeat > kHighestSpecificHeat)
        Add(unusual, Format("比热容 c = %g kJ/(kg·K) 不在常见范围 %g ~ %g 之内", specificHeat,
                            kLowestSpecificHeat, kHighestSpecificHeat));
    return Warning(unusual);
}

std::string ImplausibleSurfaceCoefficients(double inner, double outer) {
    std::string unusual;
    if (inner < kInnerLow || inner > kInnerHigh)
        Add(unusual, Format("内表面换热系数 αi = %g W/(m²·K) 不在常见范围 %g ~ %g 之内（设计值 8.7）", inner,
                            kInnerLow, kInnerHigh));
    if (outer < kOuterLow || outer > kOuterHigh)
        Add(unusual, Format("外表面换热系数 αe = %g W/(m²·K) 不在常见范围 %g ~ %g 之内", outer, kOuterLow,
                            kOuterHigh));
    return Warning(unusual);
}

} // namespace zelvin
