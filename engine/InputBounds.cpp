#include "engine/InputBounds.h"

#include "platform/Format.h"

#include <cmath>

namespace zelvin {

std::string OutsideBound(const InputBound& bound, double v) {
    if (std::isfinite(v) && bound.Holds(v))
        return {};
    std::string unit;
    if (!bound.unit.empty()) {
        unit.push_back(' ');
        unit.append(bound.unit);
    }
    return Format("%s应在 %g ~ %g%s 之间%s（输入的是 %g）。", std::string(bound.what).c_str(), bound.low,
                  bound.high, unit.c_str(), bound.integer ? "，且为整数" : "", v);
}

} // namespace zelvin
