#include "engine/LayerBounds.h"

#include "engine/InputBounds.h"
#include "engine/StorageCoefficient.h"

#include "engine/CheckStatus.h"
#include "platform/Format.h"
#include "platform/Gbk.h"

#include <algorithm>
#include <cmath>

namespace zelvin {

namespace {

// Whether the thickness between two stored edges may be one that holds its bound: the edges are
// floats, so a typed 0.1 mm layer at 100 mm is stored as 0.099998 mm. The figure may lie off by
// the rounding of both edges.
bool ThicknessMayHold(float left, float right) {
    const double t = static_cast<double>(right) - static_cast<double>(left);
    if (!std::isfinite(t))
        return false;
    const float far = std::max(std::fabs(left), std::fabs(right));
    const double slack = 2.0 * (static_cast<double>(std::nextafter(far, INFINITY)) - far);
    return t + slack >= kThicknessBound.low && t - slack <= kThicknessBound.high;
}

void Check(std::vector<std::string>& found, const InputBound& bound, double value) {
    if (std::string why = OutsideBound(bound, value); !why.empty())
        found.push_back(std::move(why));
}

// A stored figure is a float: a typed 0.01 is stored just below 0.01, so it is compared with
// its bound's ends as floats.
void CheckStored(std::vector<std::string>& found, const InputBound& bound, float value) {
    if (!(value >= static_cast<float>(bound.low) && value <= static_cast<float>(bound.high)))
        Check(found, bound, value);
}

} // namespace

std::vector<std::string> MaterialOutsideBounds(float conductivity, float density, float specificHeat) {
    std::vector<std::string> found;
    CheckStored(found, kConductivityBound, conductivity);
    CheckStored(found, kDensityBound, density);
    CheckStored(found, kSpecificHeatBound, specificHeat);
    return found;
}

std::vector<std::string> LayerOutsideBounds(const Layer& layer, bool divisions) {
    std::vector<std::string> found;
    if (!ThicknessMayHold(layer.xLeft, layer.xRight))
        Check(found, kThicknessBound, static_cast<double>(layer.xRight) - static_cast<double>(layer.xLeft));
    if (divisions)
        Check(found, kDivisionsBound, layer.divisions);
    for (std::string& why : MaterialOutsideBounds(layer.conductivity, layer.density, layer.specificHeat))
        found.push_back(std::move(why));
    return found;
}

std::string SectionWidthOutsideBound(const Rect& set) {
    double inner = 0, outer = 0;
    bool any = false;
    for (int slot = 0; slot < UsedSlots(set); ++slot) {
        if (IsDeletedSlot(set, slot))
            continue;
        const Layer& layer = set.layers[static_cast<std::size_t>(slot)];
        inner = any ? std::min<double>(inner, layer.xLeft) : layer.xLeft;
        outer = any ? std::max<double>(outer, layer.xRight) : layer.xRight;
        any = true;
    }
    return any ? OutsideBound(kSectionWidthBound, outer - inner) : std::string();
}

std::vector<std::string> SectionOutsideBounds(const Rect& set) {
    std::vector<std::string> found;
    int live = 0; // layers are named by the number the user sees, deleted slots not counted
    for (int slot = 0; slot < UsedSlots(set); ++slot) {
        if (IsDeletedSlot(set, slot))
            continue;
        ++live;
        const Layer& layer = set.layers[static_cast<std::size_t>(slot)];
        const std::string& name = layer.materialName;
        for (const std::string& why : LayerOutsideBounds(layer, true))
            found.push_back(Format("第 %d 层（%s）的", live, name.c_str()) + why);
    }
    if (std::string why = SectionWidthOutsideBound(set); !why.empty())
        found.push_back(std::move(why));
    return found;
}

std::string StoredStorageMismatch(const Layer& layer) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    if (!positive(layer.conductivity) || !positive(layer.density) || !positive(layer.specificHeat))
        return {};
    if (StoredStorageBelongs(layer.storageCoefficient, layer.conductivity, layer.density, layer.specificHeat))
        return {};
    const double own = StorageCoefficientOf(layer.conductivity, layer.density, layer.specificHeat);
    return Format("蓄热系数 S = %g 与 λ、ρ、c 不符（按 λ、ρ、c 应为 %.2f W/(m²·K)）。",
                  static_cast<double>(layer.storageCoefficient), own);
}

std::vector<std::string> SectionStorageMismatches(const Rect& set) {
    std::vector<std::string> found;
    int live = 0;
    for (int slot = 0; slot < UsedSlots(set); ++slot) {
        if (IsDeletedSlot(set, slot))
            continue;
        ++live;
        const Layer& layer = set.layers[static_cast<std::size_t>(slot)];
        if (std::string why = StoredStorageMismatch(layer); !why.empty()) {
            const std::string& name = layer.materialName;
            found.push_back(Format("第 %d 层（%s）的", live, name.c_str()) + why);
        }
    }
    return found;
}

CheckStatus RefuseOutsideBounds(const Rect& set, bool divisions) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    int live = 0;
    for (int slot = 0; slot < UsedSlots(set); ++slot) {
        if (IsDeletedSlot(set, slot))
            continue;
        ++live;
        const Layer& layer = set.layers[static_cast<std::size_t>(slot)];
        if ((divisions && layer.divisions < 1) || !positive(layer.xRight - layer.xLeft) ||
            !positive(layer.conductivity) || !positive(layer.density) || !positive(layer.specificHeat))
            continue;
        if (const std::vector<std::string> outside = LayerOutsideBounds(layer, divisions); !outside.empty()) {
            const std::string& name = layer.materialName;
            return CheckStatus::Refused(Format("第 %d 层（%s）的", live, name.c_str()) + outside.front() +
                                        "无法计算 !");
        }
    }
    if (const std::string wide = SectionWidthOutsideBound(set); !wide.empty())
        return CheckStatus::Refused(wide + "无法计算 !");
    return {};
}

} // namespace zelvin
