/*
 * Judges a finished run: compares the highest inner-surface temperature with the limit for the
 * kind of room and composes the Chinese message that reports the result. ComputeVerdict first
 * takes the day's maxima and D from the field, so the series statistics must be filled in before
 * the call. An orientation outside 0..4 ends it early. Otherwise air conditioning selects the
 * limit and the text, and the comparison and the printed figures use the same values.
 */
#include "engine/Verdict.h"

#include "engine/CodeLimits.h"
#include "engine/TempField.h"
#include "platform/Format.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zelvin {

namespace {

// Decimals for D in the class text: one, unless D so printed would contradict the comparison
// with 2.5 beside it ("D=2.5 ＜ 2.5" for 2.465); then as many as it takes.
int ComparisonDecimals(float d, bool heavy) {
    // Infinity and NaN print as words, so further decimals would change nothing.
    if (!std::isfinite(d))
        return 1;
    // For 2.4996, one to three decimals all print as 2.5, 2.50 or 2.500 and fail the test, and
    // four give 2.4996. The largest float below 2.5 needs seven. A heavy D of 2.5 or more passes
    // at one decimal, as rounding cannot take it below 2.5.
    for (int decimals = 1; decimals < 9; ++decimals) {
        const double shown = std::strtod(Format("%.*f", decimals, static_cast<double>(d)).c_str(), nullptr);
        if (heavy ? shown >= 2.5 : shown < 2.5)
            return decimals;
    }
    return 9;
}

} // namespace

Verdict ComputeVerdict(const TempField& field, bool airConditionedRoom, std::string_view cityNameUtf8) {
    Verdict v{};
    const float d = field.inertiaD;
    const float theta = field.seriesStats[kInnerSurface][kMax];
    const float ti = field.seriesStats[kIndoorAir][kMax];
    const float te = field.seriesStats[kOutdoorAir][kMax];
    v.theta = theta;

    // On this early return theta is already set, while the limit and the flags other than
    // orientationError keep the zeros they were initialised with.
    if (field.SunDirection < 0 || field.SunDirection > 4) {
        v.orientationError = true;
        v.text = Format(" 朝向出错 !!! SunDirection = %d", field.SunDirection);
        return v;
    }
    v.isRoof = field.SunDirection == 4;
    v.airConditioned = airConditionedRoom;
    // %s needs a terminating NUL, which a string_view does not promise.
    const std::string name(cityNameUtf8);

    const char* format = nullptr;
    if (v.airConditioned) {
        v.heavy = d >= static_cast<float>(kHeavyInertia);
        // The texts below spell out the permitted excess as literals, so a changed limit has to be
        // changed in both places.
        const float step = static_cast<float>(FindSummerLimit(v.isRoof, true, v.heavy).aboveIndoor);
        if (v.isRoof) {
            v.limit = ti + step;
            // The four air-conditioned texts share one Format call, so each must take the name,
            // the decimals with D, ti, θi.max and the result in this order.
            format = v.heavy ? "建筑热工设计规范6.2."
                               "1条规定：\n在空调房间重质屋面内表面最高温度不得高于室内温度 2.5 ℃  "
                               "\n\n 本算例：\n%s  重质屋顶（D=%.*f ≥ 2.5）\n室内空调温度 ti = %5.2f\n "
                               "计算得出屋面内表面最高温度 θi.max = %5.2f\n\n %s"
                             : "建筑热工设计规范6.2."
                               "1条规定：\n在空调房间轻质屋面内表面最高温度不得高于室内温度 3.5 ℃  "
                               "\n\n 本算例：\n%s  轻质屋顶（D=%.*f ＜ 2.5）\n室内空调温度 ti = %5.2f\n "
                               "计算得出屋面内表面最高温度 θi.max = %5.2f\n\n %s";
        } else {
            v.limit = ti + step;
            format = v.heavy ? "建筑热工设计规范6.1."
                               "1条规定：\n在空调房间重质外墙内表面最高温度不得高于室内温度 2.0 ℃  "
                               "\n\n 本算例：\n%s  重质外墙（D=%.*f ≥ 2.5）\n室内空调温度 ti = %5.2f\n "
                               "计算得出外墙内表面最高温度 θi.max = %5.2f\n\n %s"
                             : "建筑热工设计规范6.1."
                               "1条规定：\n在空调房间轻质外墙内表面最高温度不得高于室内温度 3.0 ℃  "
                               "\n\n 本算例：\n%s  轻质外墙（D=%.*f ＜ 2.5）\n 室内空调温度 ti = %5.2f\n "
                               "计算得出外墙内表面最高温度 θi.max = %5.2f\n\n %s";
        }
        // Equality passes: with ti = 26 and a step of 2, 28.0 still meets the limit.
        v.passed = !(theta > v.limit);
        v.text = Format(format, name.c_str(), ComparisonDecimals(d, v.heavy), static_cast<double>(d),
                        static_cast<double>(ti), static_cast<double>(theta),
                        v.passed ? "满足规范要求" : "不满足规范要求!!!");
    } else {
        // D plays no part in a ventilated room, so heavy stays false here.
        v.limit = te;
        format = v.isRoof
                     ? "建筑热工设计规范6.2."
                       "1条规定：\n在自然通风房间屋面内表面最高温度不得高于当地累年日平均温度最高日的最高温度"
                       "\n\n 本算例：\n%s 累年日平均温度最高日的最高温度 te.max = %5.2f\n "
                       "计算得出屋面内表面最高温度 θi.max = %5.2f\n\n %s"
                     : "建筑热工设计规范6.1."
                       "1条规定：\n在自然通风房间外墙内表面最高温度不得高于当地累年日平均温度最高日的最高温度"
                       "\n\n 本算例：\n%s 累年日平均温度最高日的最高温度 te.max = %5.2f\n "
                       "计算得出外墙内表面最高温度 θi.max = %5.2f\n\n %s";
        v.passed = !(theta > v.limit);
        v.text = Format(format, name.c_str(), static_cast<double>(te), static_cast<double>(theta),
                        v.passed ? "满足规范要求" : "不满足规范要求!!!");
    }
    return v;
}

} // namespace zelvin
