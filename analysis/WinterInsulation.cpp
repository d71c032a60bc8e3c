#include "analysis/WinterInsulation.h"

#include "analysis/VapourPressure.h"
#include "engine/CodeLimits.h"

#include <cmath>

namespace zelvin {

namespace {
bool Finite(double v) {
    return std::isfinite(v);
}
} // namespace

WinterInsulationResult ComputeWinterInsulation(const WinterSection& section,
                                               const WinterInsulationInput& in) {
    WinterInsulationResult r;
    auto refuse = [&](std::string message) {
        r.ok = false;
        r.message = std::move(message);
        return r;
    };
    if (section.layers.empty())
        return refuse("构造没有构造层，无法进行冬季保温验算。");
    for (const WinterLayer& l : section.layers)
        if (!(l.resistance > 0) || !Finite(l.resistance) || !(l.thickness > 0))
            return refuse("构造层“" + l.name + "”的厚度或导热系数无效，无法计算热阻。");
    if (!Finite(in.indoorTemperature) || in.indoorTemperature < 0 || in.indoorTemperature > 40)
        return refuse("室内计算温度 ti 应在 0 ~ 40 ℃ 之间。");
    if (!Finite(in.indoorHumidity) || !(in.indoorHumidity > 0) || in.indoorHumidity > 100)
        return refuse("室内相对湿度 φi 应大于 0 且不超过 100 %。");
    if (!Finite(in.outdoorTemperature) || in.outdoorTemperature < -60 || in.outdoorTemperature > 30)
        return refuse("冬季室外计算温度 te 应在 -60 ~ 30 ℃ 之间。");
    if (!(in.outdoorTemperature < in.indoorTemperature))
        return refuse("冬季室外计算温度 te 须低于室内计算温度 ti。");
    if (!Finite(in.positionFactor) || !(in.positionFactor > 0) || in.positionFactor > 1)
        return refuse("温差修正系数 ε2 应大于 0 且不超过 1。");
    if (!(in.innerResistance > 0) || !(in.outerResistance > 0) || !Finite(in.innerResistance) ||
        !Finite(in.outerResistance))
        return refuse("内、外表面换热阻应为正数。");

    for (const WinterLayer& l : section.layers) {
        r.layerResistance += l.resistance;
        r.D += l.inertia;
    }
    const double ri = in.innerResistance, re = in.outerResistance;
    const double ti = in.indoorTemperature, te = in.outdoorTemperature;
    r.R0 = ri + r.layerResistance + re;
    r.K = 1.0 / r.R0;
    r.innerSurfaceTemperature = ti - (ti - te) * ri / r.R0;
    r.deltaT = ti - r.innerSurfaceTemperature;
    r.dewPoint = DewPoint(ti, in.indoorHumidity);
    if (in.target == WinterTarget::Comfort)
        r.limit = FindWinterLimit(section.roof).basicComfort;
    else
        r.limit = ti - r.dewPoint;
    if (!(r.limit > 0))
        return refuse("室内空气已饱和（φi = 100 %），内表面温度不可能高于露点，无法满足防结露要求。");

    r.minimumR0 = (ti - te) * ri / r.limit;
    r.minimumR = r.minimumR0 - (ri + re);
    r.insulationLayer = InsulationLayerIndex(section);
    r.correctionDensity = CorrectionDensity(section);
    r.epsilon1 = DensityFactor(r.correctionDensity);
    r.epsilon2 = in.positionFactor;
    r.requiredR = r.epsilon1 * r.epsilon2 * r.minimumR;
    r.requiredR0 = r.requiredR + ri + re;
    r.margin = r.layerResistance - r.requiredR;
    r.surfaceCondensation = r.innerSurfaceTemperature < r.dewPoint;
    r.surfaceCondensationChecked = te < kSurfaceCondensationCheckBelow;
    r.passed = r.layerResistance >= r.requiredR && !(r.surfaceCondensationChecked && r.surfaceCondensation);
    r.ok = true;
    return r;
}

} // namespace zelvin
