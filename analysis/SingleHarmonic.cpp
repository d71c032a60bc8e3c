#include "analysis/SingleHarmonic.h"

#include "analysis/Analyses.h"
#include "analysis/ChartFrame.h"
#include "analysis/ChartText.h"
#include "engine/DayBoundary.h"
#include "engine/RunObserver.h"
#include "platform/DrawingSurface.h"
#include "platform/Format.h"
#include "platform/Messages.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace zelvin {

namespace {

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();
constexpr double kRadiansPerHour = 0.2617993833333333;     // pi / 12 with pi = 3.1415926
constexpr double kRadiansPerSample = 0.021816615277777774; // pi / 144

float FirstValue(const ExtremumList& list) {
    return list.count > 0 ? list.entries[0].value : kNoValue;
}
float FirstMinutes(const ExtremumList& list) {
    return list.count > 0 ? 5.0f * static_cast<float>(list.entries[0].sample) : kNoValue;
}

// The attenuation factor as a printable number: NaN without a value, infinity for a flat
// inner surface.
float AttenuationForText(const HarmonicResponse& r) {
    if (!r.attenuationKnown)
        return kNoValue;
    if (r.attenuationInfinite)
        return std::numeric_limits<float>::infinity();
    return r.attenuation;
}
float LagForText(const HarmonicResponse& r) {
    return r.lagKnown ? static_cast<float>(r.lagMinutes) : kNoValue;
}

// The room at 0 and the outdoor side driven by A cos(n pi/12 t - Fi), t in hours from 00:00.
class HarmonicDay : public DayBoundary {
  public:
    HarmonicDay(TempField& field, int order, float amplitude, float phase)
        : field_(field), order_(order), amplitude_(amplitude), phase_(phase) {}
    void StartDay() override { t_ = 0; }
    StepBoundary At(int, int) override {
        t_ = t_ + field_.timeStep;
        const float outdoor = static_cast<float>(
            amplitude_ *
            std::cos(static_cast<double>(t_ * static_cast<float>(order_)) * kRadiansPerHour - phase_));
        return {0.0, outdoor};
    }

  private:
    TempField& field_;
    int order_;
    float amplitude_;
    float phase_;
    float t_ = 0;
};

using History = std::array<std::array<float, kNodeCount>, kSamplesPerDay>;

// Restores the stored results of the temperature run on every way out of the analysis.
class SavedResults {
  public:
    explicit SavedResults(TempField& field)
        : field_(field), hourlyMax_(field.hourlyMax), hourlyMin_(field.hourlyMin),
          dailyHeat_(field.dailyHeat), history_(std::make_unique<History>(field.fieldHistory)) {}
    ~SavedResults() {
        field_.hourlyMax = hourlyMax_;
        field_.hourlyMin = hourlyMin_;
        field_.dailyHeat = dailyHeat_;
        field_.fieldHistory = *history_;
    }
    SavedResults(const SavedResults&) = delete;
    SavedResults& operator=(const SavedResults&) = delete;

  private:
    TempField& field_;
    float hourlyMax_;
    float hourlyMin_;
    std::array<float, 2> dailyHeat_;
    std::unique_ptr<History> history_;
};

} // namespace

void FindExtrema(const DaySamples& v, bool strict, ExtremumList& maxima, ExtremumList& minima) {
    constexpr int last = kSamplesPerDay - 2; // 287
    for (int i = 0; i <= last; ++i) {
        const float prev = v[static_cast<size_t>(i == 0 ? last : i - 1)];
        const float cur = v[static_cast<size_t>(i)];
        const float next = v[static_cast<size_t>(i + 1)];
        if (strict) {
            if (prev < cur && cur > next)
                maxima.Add(i, cur);
            if (prev > cur && cur < next)
                minima.Add(i, cur);
        } else {
            if (prev <= cur && cur >= next)
                maxima.Add(i, cur);
            if (prev >= cur && cur <= next)
                minima.Add(i, cur);
        }
    }
}

DaySamples HarmonicExcitation(int order, float amplitude, float phase) {
    DaySamples v{};
    for (int k = 0; k < kSamplesPerDay; ++k)
        v[static_cast<size_t>(k)] = static_cast<float>(
            amplitude * std::cos(static_cast<double>(k * order) * kRadiansPerSample - phase));
    return v;
}

bool HarmonicLag(int order, const ExtremumList& excitationMax, const ExtremumList& innerMax,
                 int& lagSamples) {
    if (excitationMax.count < 1 || innerMax.count < 1)
        return false;
    const int a = excitationMax.entries[0].sample;
    const int z = innerMax.entries[0].sample;
    if (z > a) {
        lagSamples = z - a;
        return true;
    }
    if (order <= 1) {
        lagSamples = z - a + (kSamplesPerDay - 1);
        return true;
    }
    if (innerMax.stored() < 2)
        return false;
    lagSamples = innerMax.entries[1].sample - a;
    return true;
}

void EvaluateHarmonicResponse(HarmonicResponse& r) {
    const int n = r.order;
    r.countsAgree = r.excitationMax.count == n && r.excitationMin.count == n && r.outerMax.count == n &&
                    r.outerMin.count == n && r.innerMax.count == n && r.innerMin.count == n;
    r.lagKnown = HarmonicLag(n, r.excitationMax, r.innerMax, r.lagSamples);
    r.lagMinutes = r.lagKnown ? 5 * r.lagSamples : 0;
    r.attenuationKnown = r.excitationMax.count > 0 && r.excitationMin.count > 0 && r.innerMax.count > 0 &&
                         r.innerMin.count > 0;
    r.attenuationInfinite = false;
    r.attenuation = 0;
    if (r.attenuationKnown) {
        const float excitationRange = r.excitationMax.entries[0].value - r.excitationMin.entries[0].value;
        const float innerRange = r.innerMax.entries[0].value - r.innerMin.entries[0].value;
        if (innerRange == 0)
            r.attenuationInfinite = true;
        else
            r.attenuation = excitationRange / innerRange;
    }
}

std::string HarmonicCountMessage(const HarmonicResponse& r) {
    const char* agree =
        " %d 阶谐波：%d 个极大值，%d 个极小值\n 外壁面温度：%d 个极大值，%d 个极小值\n 内壁面温度：%d "
        "个极大值，%d 个极小值";
    const char* differ =
        " %d 阶谐波：%d 个极大值，%d 个极小值\n 外壁面温度：%d 个极大值，%d 个极小值\n 内壁面温度：%d "
        "个极大值，%d 个极小值 \n\n 这 7 个数理论上应该是相等的，可能是计算精度还不够 !!!";
    return Format(r.countsAgree ? agree : differ, r.order, r.excitationMax.count, r.excitationMin.count,
                  r.outerMax.count, r.outerMin.count, r.innerMax.count, r.innerMin.count);
}

std::string HarmonicResultMessage(const HarmonicResponse& r) {
    const int n = r.order;
    return FormatText(
        " 第 %d 阶谐波:\n\n A[%d]*cos(%d*Pi/12*t-Fi[%d])\n\n 振幅 A[%d]=%7.3f   延迟相位 Fi[%d]=%7.3f\n\n"
        "室  外温度最大值 =%7.2f 出现时刻 =%5.0f min\n  室  外温度最小值 =%7.2f 出现时刻 =%5.0f min\n"
        " 室  内温度恒定为 0\n"
        " 外壁面温度最大值 =%7.2f 出现时刻 =%5.0f min\n  外壁面温度最小值 =%7.2f 出现时刻 =%5.0f min \n"
        " 内壁面温度最大值 =%7.2f 出现时刻 =%5.0f min\n  内壁面温度最小值 =%7.2f 出现时刻 =%5.0f min\n"
        " 衰减倍数 = %7.2f  延迟时间 = %5.0f min",
        {n,
         n,
         n,
         n,
         n,
         r.amplitude,
         n,
         r.phase,
         FirstValue(r.excitationMax),
         FirstMinutes(r.excitationMax),
         FirstValue(r.excitationMin),
         FirstMinutes(r.excitationMin),
         FirstValue(r.outerMax),
         FirstMinutes(r.outerMax),
         FirstValue(r.outerMin),
         FirstMinutes(r.outerMin),
         FirstValue(r.innerMax),
         FirstMinutes(r.innerMax),
         FirstValue(r.innerMin),
         FirstMinutes(r.innerMin),
         AttenuationForText(r),
         LagForText(r)});
}

std::string HarmonicIntroMessage(int n, float amplitude, float phase) {
    return FormatText(
        " 室外综合温度的第 %d 阶谐波:\n\n A[%d]*cos(%d*Pi/12*t-Fi[%d])\n\n 振幅 A[%d]=%7.3f   延迟相位 "
        "Fi[%d]=%7.3f",
        {n, n, n, n, n, amplitude, n, phase});
}

std::string HarmonicMeanMessage(float mean) {
    return FormatText(" 室外综合温度的平均值: A[0]=%7.3f", {mean});
}

void DrawSingleHarmonicChart(const TempField& field, const HarmonicResponse& r, DrawingSurface& surface) {
    // Fixed range -A..A; a zero amplitude gets a range of 1 K.
    float range = std::isfinite(r.amplitude) ? std::fabs(r.amplitude) : 0.0f;
    if (!(range > 0))
        range = 0.5f;
    ChartLayout layout;
    layout.title = Format("第 %d 阶谐波：振幅、延迟相位、衰减倍数、延迟时间", r.order);
    layout.titleX = 520;
    layout.temperature = ScaleFromRange(range, -range);

    std::array<ChartCurve, 2> curves{};
    curves[0].values = r.excitation;
    curves[0].pen = kChartBluePen;
    curves[0].closingValue = r.excitation[kSamplesPerDay - 1];
    curves[1] = MakeCurve(r.innerSurface, kChartGreenPen);

    ChartFrame frame(surface, field.slowDraw, field.timeStep);
    frame.DrawFrame(layout);
    frame.DrawCurves(curves);

    const int n = r.order;
    const float innerMax = FirstValue(r.innerMax);
    const float innerMin = FirstValue(r.innerMin);
    frame.SetTextColour(kBlue);
    frame.Line(450, Format(" 第 %d 阶谐波温度：A[%d]*cos(%d*Pi/12*t-Fi[%d])     ", n, n, n, n));
    frame.Line(470, FormatText("                        振幅 A[%d]=%7.3f ℃   延迟相位 Fi[%d]=%7.3f rad",
                               {n, r.amplitude, n, r.phase}));
    frame.Line(490,
               FormatText("                        第1个最大值出现在 %5.0f min  第1个最小值出现在 %5.0f min ",
                          {FirstMinutes(r.excitationMax), FirstMinutes(r.excitationMin)}));
    frame.SetTextColour(kGreen);
    frame.Line(510,
               FormatText(" 内 壁 面 温 度：最大 =%7.3f  最小 =%7.3f  平均 =%7.3f  波幅 =%7.3f ",
                          {innerMax, innerMin, (innerMax + innerMin) * 0.5f, (innerMax - innerMin) * 0.5f}));
    frame.Line(530, FormatText("                        衰减倍数 = %7.2f  延迟时间 = %5.0f min",
                               {AttenuationForText(r), LagForText(r)}));
}

HarmonicResponse RunSingleHarmonicAnalysis(TempField& field, const DesignSection& section, int order,
                                           float amplitude, float phase, const SingleHarmonicOptions& options,
                                           DrawingSurface* surface, const ViewGeometry* view) {
    HarmonicResponse r;
    r.order = order;
    r.amplitude = amplitude;
    r.phase = phase;
    const bool draw = options.draw && surface != nullptr && view != nullptr;

    ScopedWaitCursor wait;
    if (draw)
        surface->SetTextColor(kRed);

    // The section may have been edited since the temperature run: refuse what cannot be
    // gridded or solved instead of running on a broken grid.
    if (!field.ValidateForCalculation() || !field.CoordinatesCheck() || field.columnCount < 1 ||
        field.columnCount > kMaxColumns)
        return r;
    const int n1 = field.columnCount + 1;

    {
        SavedResults saved(field);
        field.hourlyMax = amplitude;
        field.hourlyMin = -amplitude;

        if (!field.PrepareSolver(section, field.innerCoefficient, field.outerCoefficient))
            return r;

        HarmonicDay day(field, order, amplitude, phase);
        std::optional<SurfaceRunObserver> drawing;
        if (draw)
            drawing.emplace(*surface, *view);
        field.RunDays(10, day, drawing ? &*drawing : nullptr);

        r.excitation = HarmonicExcitation(order, amplitude, phase);
        for (int k = 0; k < kSamplesPerDay; ++k) {
            r.innerSurface[static_cast<size_t>(k)] = field.fieldHistory[static_cast<size_t>(k)][0];
            r.outerSurface[static_cast<size_t>(k)] =
                field.fieldHistory[static_cast<size_t>(k)][static_cast<size_t>(n1)];
        }
        FindExtrema(r.excitation, false, r.excitationMax, r.excitationMin);
        FindExtrema(r.outerSurface, true, r.outerMax, r.outerMin);
        FindExtrema(r.innerSurface, true, r.innerMax, r.innerMin);
        EvaluateHarmonicResponse(r);
        r.completed = true;

        if (options.messages) {
            ShowMessage(HarmonicCountMessage(r));
            ShowMessage(HarmonicResultMessage(r));
        }
        if (draw)
            DrawSingleHarmonicChart(field, r, *surface);
    }
    return r;
}

HarmonicResponse ComputeSingleHarmonicResponse(TempField& field, const DesignSection& section, int order,
                                               float amplitude, float phase) {
    SingleHarmonicOptions options;
    options.draw = false;
    options.messages = false;
    return RunSingleHarmonicAnalysis(field, section, order, amplitude, phase, options, nullptr, nullptr);
}

std::optional<HarmonicResponse> RunSingleHarmonicCommand(TempField& field, const DesignSection& section,
                                                         const FourierCoefficients& fourier, int order,
                                                         DrawingSurface& surface, const ViewGeometry& view) {
    if (order < 0 || order > 50) {
        ShowMessage(" 谐波阶数应为 0 到 50 之间的整数", MessageKind::warning);
        return std::nullopt;
    }
    if (order == 0) {
        ShowMessage(HarmonicMeanMessage(fourier.A[0]));
        return std::nullopt;
    }
    const size_t k = static_cast<size_t>(order);
    ShowMessage(HarmonicIntroMessage(order, fourier.A[k], fourier.Fi[k]));
    HarmonicResponse r =
        RunSingleHarmonicAnalysis(field, section, order, fourier.A[k], fourier.Fi[k], {}, &surface, &view);
    if (!r.completed)
        return std::nullopt;
    return r;
}

} // namespace zelvin
