#include "analysis/InternalCondensation.h"

#include "analysis/VapourPressure.h"

#include <cmath>

namespace zelvin {

namespace {
// H of a layer: its own for a sheet, else thickness over mu.
double LayerVapourResistance(const WinterLayer& l) {
    return l.vapourResistance ? *l.vapourResistance : l.thickness / *l.vapourPermeability;
}
bool HasVapourResistance(const WinterLayer& l) {
    if (l.vapourResistance)
        return *l.vapourResistance > 0 && std::isfinite(*l.vapourResistance);
    return l.vapourPermeability && *l.vapourPermeability > 0 && std::isfinite(*l.vapourPermeability);
}
} // namespace

double AllowedMoisture(double dryDensity, double thickness, double allowedIncreasePercent) {
    return 10.0 * dryDensity * thickness * allowedIncreasePercent;
}

CondensationResult ComputeInternalCondensation(const WinterSection& section, const CondensationInput& in) {
    CondensationResult r;
    auto refuse = [&](std::string message) {
        r.ok = false;
        r.message = std::move(message);
        return r;
    };
    const int n = static_cast<int>(section.layers.size());
    if (n == 0)
        return refuse("构造没有构造层，无法进行内部冷凝验算。");
    std::string missing;
    for (int i = 0; i < n; ++i) {
        const WinterLayer& l = section.layers[static_cast<std::size_t>(i)];
        if (!(l.resistance > 0) || !std::isfinite(l.resistance) || !(l.thickness > 0))
            return refuse("构造层“" + l.name + "”的厚度或导热系数无效，无法计算热阻。");
        if (!HasVapourResistance(l)) {
            if (!missing.empty())
                missing += "、";
            missing += "第 " + std::to_string(i + 1) + " 层“";
            missing += l.name;
            missing += "”";
        }
    }
    if (!missing.empty())
        return refuse("以下构造层没有蒸汽渗透系数 μ：" + missing +
                      "。请在“冬季计算条件”中输入这些层的 μ 后再进行内部冷凝验算。");
    const double ti = in.indoorTemperature, te = in.outdoorTemperature;
    if (!std::isfinite(ti) || ti < 0 || ti > 40)
        return refuse("室内计算温度 ti 应在 0 ~ 40 ℃ 之间。");
    if (!std::isfinite(in.indoorHumidity) || !(in.indoorHumidity > 0) || in.indoorHumidity > 100)
        return refuse("室内相对湿度 φi 应大于 0 且不超过 100 %。");
    if (!std::isfinite(te) || te < -60 || te > 30)
        return refuse("供暖期室外平均温度应在 -60 ~ 30 ℃ 之间。");
    if (!std::isfinite(in.outdoorHumidity) || !(in.outdoorHumidity > 0) || in.outdoorHumidity > 100)
        return refuse("供暖期室外平均相对湿度应大于 0 且不超过 100 %。");
    if (!std::isfinite(in.heatingDays) || !(in.heatingDays > 0) || in.heatingDays > 366)
        return refuse("供暖期天数 Z 应在 1 ~ 366 天之间；没有供暖期的地方不做内部冷凝验算。");
    if (in.allowedMoistureIncrease &&
        (!std::isfinite(*in.allowedMoistureIncrease) || !(*in.allowedMoistureIncrease > 0) ||
         *in.allowedMoistureIncrease > 100))
        return refuse("重量湿度允许增量 [Δω] 应大于 0 且不超过 100 %。");
    if (!(in.innerResistance > 0) || !(in.outerResistance > 0))
        return refuse("内、外表面换热阻应为正数。");

    double layersR = 0;
    for (const WinterLayer& l : section.layers) {
        layersR += l.resistance;
        r.H0 += LayerVapourResistance(l);
    }
    r.R0 = in.innerResistance + layersR + in.outerResistance;
    r.indoorVapourPressure = in.indoorHumidity / 100.0 * SaturationPressure(ti);
    r.outdoorVapourPressure = in.outdoorHumidity / 100.0 * SaturationPressure(te);
    const double pi = r.indoorVapourPressure, pe = r.outdoorVapourPressure;

    double position = 0, resistance = in.innerResistance, vapour = 0;
    for (int k = 0; k <= n; ++k) {
        if (k > 0) {
            const WinterLayer& l = section.layers[static_cast<std::size_t>(k - 1)];
            position += l.thickness;
            resistance += l.resistance;
            vapour += LayerVapourResistance(l);
        }
        CondensationPoint p;
        p.position = position;
        p.thermalResistance = resistance;
        p.vapourResistance = vapour;
        p.temperature = ti - (ti - te) * resistance / r.R0;
        p.saturationPressure = SaturationPressure(p.temperature);
        p.vapourPressure = k == n ? pe : pi - vapour / r.H0 * (pi - pe);
        if (p.vapourPressure > p.saturationPressure) {
            r.condensation = true;
            r.condensingPoints.push_back(k);
        }
        r.points.push_back(p);
    }

    // The code's condensation interface: the insulation against the dense layer outside it.
    r.insulationLayers = InsulationLayers(section);
    r.insulationLayer = InsulationLayerIndex(section);
    if (r.insulationLayer >= 0 && r.insulationLayer + 1 < n) {
        r.interface = r.insulationLayer + 1;
        const WinterLayer& ins = section.layers[static_cast<std::size_t>(r.insulationLayer)];
        if (const MoistureRow* row = FindMoistureRow(ins.name, ins.density)) {
            r.moistureRow = std::string(row->name);
            r.moistureRowHasFigure = row->allowedIncrease.has_value();
        }
        r.allowedMoistureIncrease = in.allowedMoistureIncrease
                                        ? in.allowedMoistureIncrease
                                        : AllowedMoistureIncrease(ins.name, ins.density);
        const CondensationPoint& c = r.points[static_cast<std::size_t>(r.interface)];
        r.innerResistance = c.vapourResistance;
        if (r.allowedMoistureIncrease) {
            r.moistureTerm = AllowedMoisture(ins.density, ins.thickness, *r.allowedMoistureIncrease);
            const double outerH = r.H0 - c.vapourResistance;
            const double psc = c.saturationPressure;
            r.requiredInnerResistance =
                (pi - psc) / (r.moistureTerm / (24.0 * in.heatingDays) + (psc - pe) / outerH);
        }
    }
    if (!r.condensation)
        r.passed = true;
    else
        r.passed = r.requiredInnerResistance && r.innerResistance >= *r.requiredInnerResistance;
    r.ok = true;
    return r;
}

} // namespace zelvin
