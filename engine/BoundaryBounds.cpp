#include "engine/BoundaryBounds.h"

#include "engine/InputBounds.h"
#include "engine/TempFieldInput.h"

#include "platform/Format.h"
#include "platform/Messages.h"

#include <cmath>

namespace zelvin {

namespace {

constexpr int kDayHours = 24;

// A stored or typed figure is a float: it is compared with its bound's ends as floats, as the
// dialog's boxes compare it.
bool Holds(const InputBound& bound, float v) {
    return v >= static_cast<float>(bound.low) && v <= static_cast<float>(bound.high);
}

// `bound` with the figure's own name in place of the bound's general one.
std::string Outside(const InputBound& bound, const std::string& what, float v) {
    InputBound named = bound;
    named.what = what;
    return OutsideBound(named, v);
}

struct Single {
    const InputBound* bound;
    const char* what;
    float value;
};

struct Series {
    const InputBound* bound;
    const char* what;
    const float* values;
};

std::array<Single, 2> Coefficients(const BoundaryFigures& f) {
    return {{{&kSurfaceCoefficientBound, "内表面换热系数 αi", f.innerCoefficient},
             {&kSurfaceCoefficientBound, "外表面换热系数 αe", f.outerCoefficient}}};
}

std::array<Series, 3> Hourly(const BoundaryFigures& f) {
    return {{{&kTemperatureBound, "室内空气温度", f.indoorAir},
             {&kTemperatureBound, "室外空气温度", f.outdoorAir},
             {&kSolarRadiationBound, "太阳辐射强度", f.solar}}};
}

Single Absorptance(const BoundaryFigures& f) {
    return {&kAbsorptanceBound, "外表面太阳辐射吸收系数 ρ", f.absorptance};
}

std::string HourText(int hour, const char* what) {
    return Format("%d 点的%s", hour, what);
}

// Calls `found(why, others, ownCheck)` for every figure outside its bound, in the order of the
// header, until it returns false; `others` counts the further hours of a series outside it,
// `ownCheck` says the calculation's own checks name the figure (no finite number, or a
// coefficient that is not positive).
template <class Found> void Visit(const BoundaryFigures& f, bool coefficientsOnly, Found&& found) {
    for (const Single& s : Coefficients(f))
        if (!Holds(*s.bound, s.value) &&
            !found(Outside(*s.bound, s.what, s.value), 0, !(std::isfinite(s.value) && s.value > 0)))
            return;
    if (coefficientsOnly)
        return;
    for (const Series& s : Hourly(f)) {
        int others = -1;
        std::string first;
        bool ownCheck = false;
        for (int h = 0; h < kDayHours && s.values; ++h)
            if (!Holds(*s.bound, s.values[h]) && ++others == 0) {
                first = Outside(*s.bound, HourText(h, s.what), s.values[h]);
                ownCheck = !std::isfinite(s.values[h]);
            }
        if (others >= 0 && !found(first, others, ownCheck))
            return;
    }
    const Single a = Absorptance(f);
    if (!Holds(*a.bound, a.value))
        found(Outside(*a.bound, a.what, a.value), 0, !std::isfinite(a.value));
}

} // namespace

BoundaryFigures BoundaryFigures::Of(const TempFieldInput& input) {
    return {input.innerCoefficient,       input.outerCoefficient,        input.absorptance,
            input.indoorAirHourly.data(), input.outdoorAirHourly.data(), input.solarHourly.data()};
}

std::string FirstBoundaryOutsideBound(const BoundaryFigures& figures) {
    std::string first;
    Visit(figures, false, [&](const std::string& why, int, bool) {
        first = why;
        return false;
    });
    return first;
}

std::vector<std::string> BoundaryOutsideBounds(const BoundaryFigures& figures) {
    std::vector<std::string> found;
    Visit(figures, false, [&](const std::string& why, int others, bool) {
        found.push_back(others > 0 ? why + Format("另有 %d 个时刻的数值也超出此范围。", others) : why);
        return true;
    });
    return found;
}

int RefuseBoundaryOutsideBounds(const BoundaryFigures& figures, bool coefficientsOnly) {
    std::string refusal;
    Visit(figures, coefficientsOnly, [&](const std::string& why, int, bool ownCheck) {
        if (ownCheck)
            return true;
        refusal = why;
        return false;
    });
    if (refusal.empty())
        return 1;
    ShowMessage(refusal + "无法计算 !", MessageKind::warning);
    return 0;
}

} // namespace zelvin
