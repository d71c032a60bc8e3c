#include "bridge/BridgeModel.h"

#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace zelvin {

std::vector<std::string> BridgeModel::Zones() const {
    std::vector<std::string> names;
    for (const BridgeEnvironment& e : environments)
        if (std::find(names.begin(), names.end(), e.name) == names.end())
            names.push_back(e.name);
    return names;
}

std::vector<int> BridgeModel::ZoneOfRectangles() const {
    const std::vector<std::string> names = Zones();
    std::vector<int> zone;
    for (const BridgeEnvironment& e : environments)
        zone.push_back(static_cast<int>(std::find(names.begin(), names.end(), e.name) - names.begin()));
    return zone;
}

int BridgeModel::MaterialIndexOrAdd(const std::string& name, double conductivity) {
    int found = -1;
    for (std::size_t k = 0; k < materials.size(); ++k)
        if (materials[k].name == name)
            found = static_cast<int>(k);
    if (found >= 0)
        return found;
    BridgeMaterial m;
    m.name = name;
    m.conductivity = m.enteredConductivity = conductivity;
    materials.push_back(m);
    return static_cast<int>(materials.size()) - 1;
}

int BridgeModel::ZoneIndex(const std::string& name) const {
    const std::vector<std::string> names = Zones();
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

namespace {

std::string CheckBox(const BridgeRectangle& r, const std::string& what) {
    for (double v : {r.x, r.y, r.width, r.height})
        if (!std::isfinite(v))
            return what + "的位置或尺寸不是有限的数";
    if (r.width < kBridgeMinSizeMm || r.height < kBridgeMinSizeMm)
        return what + Format("的宽度和高度须不小于 %g mm", kBridgeMinSizeMm);
    if (std::fabs(r.x) > kBridgeMaxExtentMm || std::fabs(r.y) > kBridgeMaxExtentMm ||
        std::fabs(r.right()) > kBridgeMaxExtentMm || std::fabs(r.top()) > kBridgeMaxExtentMm)
        return what + Format("超出 ±%g mm 的范围", kBridgeMaxExtentMm);
    return {};
}

} // namespace

std::string CheckBridgeModel(const BridgeModel& model) {
    if (model.solids.empty())
        return "模型中没有实体矩形";
    if (model.Zones().size() < 2)
        return "模型须至少有两个不同名称的环境（如室内和室外）";
    if (model.solids.size() + model.environments.size() > static_cast<std::size_t>(kBridgeMaxRectangles))
        return Format("矩形多于 %d 个", kBridgeMaxRectangles);
    if (model.probes.size() > static_cast<std::size_t>(kBridgeMaxProbes))
        return Format("测点多于 %d 个", kBridgeMaxProbes);
    for (std::size_t i = 0; i < model.materials.size(); ++i) {
        const BridgeMaterial& m = model.materials[i];
        if (!std::isfinite(m.conductivity) || m.conductivity < 1e-4 || m.conductivity > 1e4)
            return Format("材料“%s”的导热系数须在 0.0001 至 10000 W/(m·K) 之间", m.name.c_str());
    }
    for (std::size_t i = 0; i < model.solids.size(); ++i) {
        const BridgeSolid& s = model.solids[i];
        const std::string what = Format("第 %d 个实体矩形", static_cast<int>(i + 1));
        if (s.material < 0 || static_cast<std::size_t>(s.material) >= model.materials.size())
            return what + "的材料不存在";
        if (std::string why = CheckBox(s.box, what); !why.empty())
            return why;
    }
    for (std::size_t i = 0; i < model.environments.size(); ++i) {
        const BridgeEnvironment& e = model.environments[i];
        const std::string what = Format("环境“%s”", e.name.c_str());
        if (e.name.empty())
            return Format("第 %d 个环境没有名称", static_cast<int>(i + 1));
        for (std::size_t k = 0; k < i; ++k)
            if (model.environments[k].name == e.name &&
                (model.environments[k].temperature != e.temperature ||
                 model.environments[k].relativeHumidity != e.relativeHumidity))
                return what + "的各矩形须有相同的温度和相对湿度";
        if (!std::isfinite(e.temperature) || e.temperature < -100 || e.temperature > 200)
            return what + "的温度须在 -100 至 200 ℃ 之间";
        if (!std::isfinite(e.surfaceResistance) || e.surfaceResistance < 0 || e.surfaceResistance > 100)
            return what + "的表面换热阻须在 0 至 100 m²·K/W 之间";
        if (e.relativeHumidity &&
            (!std::isfinite(*e.relativeHumidity) || *e.relativeHumidity <= 0 || *e.relativeHumidity > 100))
            return what + "的相对湿度须大于 0 且不大于 100 %";
        if (std::string why = CheckBox(e.box, what); !why.empty())
            return why;
    }
    for (const BridgePoint& p : model.probes)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return "测点的坐标不是有限的数";
    for (const BridgeFlanking& f : model.flanking) {
        if (model.ZoneIndex(f.first) < 0 || model.ZoneIndex(f.second) < 0 || f.first == f.second)
            return Format("一维参照截面所在的环境“%s”“%s”不是模型中两个不同的环境", f.first.c_str(),
                          f.second.c_str());
        if (!std::isfinite(f.u) || f.u < 0 || f.u > 1000)
            return "一维参照截面的传热系数 U 须在 0 至 1000 W/(m²·K) 之间";
        if (!std::isfinite(f.length) || f.length < 0 || f.length > kBridgeMaxExtentMm)
            return "一维参照截面的长度须在 0 至 100000 mm 之间";
    }
    if (!std::isfinite(model.tolerance) || model.tolerance < 1e-6 || model.tolerance > 0.1)
        return "收敛容差须在 0.000001 至 0.1 之间";
    return {};
}

} // namespace zelvin
