// The indoor-side and outdoor-side charts and the three attenuation charts of the computed day.
#include "analysis/Analyses.h"
#include "analysis/ChartFrame.h"
#include "analysis/ChartLines.h"
#include "analysis/ChartText.h"
#include "engine/Attenuation.h"

#include <array>
#include <optional>
#include <span>

namespace zelvin {

namespace {

constexpr const char* kInnerStats = " 内壁面温度：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f ";
constexpr const char* kIndoorStats =
    " 室  内温度：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f ";
constexpr const char* kIndoorTimes = " 室  内温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ";
constexpr const char* kSolAirStats = " 综合温度：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f ";
constexpr const char* kSolAirTimes = " 综合温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ";
constexpr const char* kOuterStats = " 外壁面温度：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f ";
constexpr const char* kCoefficientAndHeat =
    " 放热系数  h =%6.2f W/(m*m*K)      24小时传热量  Q =%6.1f Wh/(m*m)  ";
constexpr const char* kDAndK = " 热惰性指标 D =%6.3f    传热系数  K =%6.3f W/(m*m*K)";

// What a legend row under a day chart states.
enum class LegendText {
    Statistics,       // StatisticsLine of `series`
    Times,            // TimeLine of the extreme times `maxTime`, `minTime`
    InnerCoefficient, // the inner coefficient and the day's heat through the inner surface
    OuterCoefficient, // the same at the outer surface
    InertiaAndK,      // D and K of the section
    EnvelopeLag,      // lag and attenuation factor of the sol-air wave
    InnerSurfaceLag,  // lag and attenuation factor of the indoor air wave
    TwoWayLag,        // both waves: the highest inner-surface temperature, lag and factor
};

// One text row of a day chart's legend, written at (470, y). `colour` is switched to before
// the row (none: the colour in force stays); a row with `onlyIfVaries` is left out, colour
// and all, when that series does not vary over the day.
struct LegendRow {
    int y;
    std::optional<Colour> colour;
    LegendText text;
    const char* format = nullptr;
    int series = -1;
    int maxTime = -1;
    int minTime = -1;
    int onlyIfVaries = -1;
};

constexpr LegendRow Stats(int y, std::optional<Colour> colour, const char* format, int series) {
    return {y, colour, LegendText::Statistics, format, series};
}
constexpr LegendRow Times(int y, const char* format, int maxTime, int minTime, int onlyIfVaries = -1) {
    return {y, std::nullopt, LegendText::Times, format, -1, maxTime, minTime, onlyIfVaries};
}
constexpr LegendRow Row(int y, std::optional<Colour> colour, LegendText text, int onlyIfVaries = -1) {
    return {y, colour, text, nullptr, -1, -1, -1, onlyIfVaries};
}

std::string LagAndFactor(const char* format, const AttenuationResult& r, std::optional<float> maximum = {}) {
    TextArg h = TextArg::None(), m = TextArg::None();
    if (r.lagMinutes >= 0) {
        ClockParts p = ClockOf(static_cast<float>(r.lagMinutes));
        h = TextArg(p.hours);
        m = TextArg(p.minutes);
    }
    if (maximum)
        return FormatText(format, {*maximum, h, m, AttenuationFactorForText(r)});
    return FormatText(format, {h, m, AttenuationFactorForText(r)});
}

std::string LegendRowText(const LegendRow& row, TempField& field, const DesignSection& section) {
    switch (row.text) {
    case LegendText::Statistics:
        return StatisticsLine(row.format, field, row.series);
    case LegendText::Times:
        return TimeLine(row.format, field, row.maxTime, row.minTime);
    case LegendText::InnerCoefficient:
        return FormatText(kCoefficientAndHeat, {field.innerCoefficient, field.dailyHeat[0]});
    case LegendText::OuterCoefficient:
        return FormatText(kCoefficientAndHeat, {field.outerCoefficient, field.dailyHeat[1]});
    case LegendText::InertiaAndK:
        field.ComputeInertiaAndK(section, StoredConditions(field));
        return FormatText(kDAndK, {field.inertiaD, field.coefficientK});
    case LegendText::EnvelopeLag:
        return LagAndFactor(" 围护结构：延迟时间 %02d:%02d  衰减倍数 %6.2f ", EnvelopeAttenuation(field));
    case LegendText::InnerSurfaceLag:
        return LagAndFactor(" 室内表面：延迟时间 %02d:%02d  衰减倍数 %6.2f ", InnerSurfaceAttenuation(field));
    case LegendText::TwoWayLag: {
        const AttenuationResult r = TwoWayAttenuation(field);
        return LagAndFactor(" 内壁面最高温度 =%6.2f  延迟时间 %02d:%02d  衰减倍数 %6.2f ", r,
                            r.innerSurfaceMaximum);
    }
    }
    return {};
}

void DrawLegend(ChartFrame& frame, TempField& field, const DesignSection& section,
                std::span<const LegendRow> rows) {
    for (const LegendRow& row : rows) {
        if (row.onlyIfVaries >= 0 && !SeriesVaries(field, row.onlyIfVaries))
            continue;
        if (row.colour)
            frame.SetTextColour(*row.colour);
        frame.Line(row.y, LegendRowText(row, field, section));
    }
}

constexpr const char* kInnerTimes = " 内壁面温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ";
// The wave charts' inner-surface time line has one blank more at its end.
constexpr const char* kInnerWaveTimes = " 内壁面温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d  ";

constexpr std::array kIndoorSideLegend{
    Stats(440, kGreen, kInnerStats, kInnerSurface),
    Times(460, kInnerTimes, kInnerSurfaceMaxTime, kInnerSurfaceMinTime),
    Stats(480, kBlue, kIndoorStats, kIndoorAir),
    Times(500, kIndoorTimes, kIndoorAirMaxTime, kIndoorAirMinTime, kIndoorAir),
    Stats(520, kRed, " 内壁面热流：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f ", kInnerFlow),
    Times(540, " 内壁面热流最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ", kInnerFlowMaxTime,
          kInnerFlowMinTime),
    Row(580, std::nullopt, LegendText::InnerCoefficient),
    Row(600, std::nullopt, LegendText::InertiaAndK),
};

constexpr std::array kOutdoorSideLegend{
    Stats(440, kBlue, " 室外温度：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f ", kOutdoorAir),
    Times(460, " 室外温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ", kOutdoorAirMaxTime,
          kOutdoorAirMinTime, kOutdoorAir),
    Stats(480, kGreen, kOuterStats, kOuterSurface),
    Times(500, " 外壁面温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ", kOuterSurfaceMaxTime,
          kOuterSurfaceMinTime),
    Stats(520, kBlack, kSolAirStats, kSolAir),
    Times(540, kSolAirTimes, kSolAirMaxTime, kSolAirMinTime),
    Stats(560, kRed, " 外壁面热流：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f ", kOuterFlow),
    Times(580, " 外壁面热流最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ", kOuterFlowMaxTime,
          kOuterFlowMinTime),
    Row(600, std::nullopt, LegendText::OuterCoefficient),
};

// The rows down to y = 540 that the envelope and inner-surface charts share.
constexpr std::array kIndoorWaveLegend{
    Stats(440, kGreen, kInnerStats, kInnerSurface),
    Times(460, kInnerWaveTimes, kInnerSurfaceMaxTime, kInnerSurfaceMinTime),
    Stats(480, kBlue, kIndoorStats, kIndoorAir),
    Times(500, kIndoorTimes, kIndoorAirMaxTime, kIndoorAirMinTime, kIndoorAir),
    Stats(520, kBlack, kSolAirStats, kSolAir),
    Times(540, kSolAirTimes, kSolAirMaxTime, kSolAirMinTime, kSolAir),
};

constexpr std::array kEnvelopeLegend{
    Row(560, kRed, LegendText::EnvelopeLag, kSolAir),
    Row(600, std::nullopt, LegendText::InertiaAndK),
};

constexpr std::array kInnerSurfaceLegend{
    Row(580, kRed, LegendText::InnerSurfaceLag, kIndoorAir),
    Row(600, std::nullopt, LegendText::InertiaAndK),
};

constexpr std::array kTwoWayLegend{
    Stats(440, kGreen, kInnerStats, kInnerSurface),
    Times(460, kInnerWaveTimes, kInnerSurfaceMaxTime, kInnerSurfaceMinTime),
    Stats(480, kBlue, kOuterStats, kOuterSurface),
    Times(500, " 外壁面最大温度出现在 %02d:%02d  最小温度出现在 %02d:%02d ", kOuterSurfaceMaxTime,
          kOuterSurfaceMinTime),
    Stats(520, kBlack, kSolAirStats, kSolAir),
    Times(540, kSolAirTimes, kSolAirMaxTime, kSolAirMinTime, kSolAir),
    Row(560, kRed, LegendText::TwoWayLag),
    Row(600, std::nullopt, LegendText::InertiaAndK),
};

// Temperature scale of the curves on it, heat-flow scale of the one flow curve.
ChartLayout LayoutFor(std::span<const ChartCurve> curves, const char* title, int titleX) {
    ChartLayout layout;
    layout.title = title;
    layout.titleX = titleX;
    ValueRange t = RangeOfCurves(curves, false);
    layout.temperature = ScaleFromRange(t.maximum, t.minimum);
    ValueRange q = RangeOfCurves(curves, true);
    if (q.any) {
        layout.heatFlowAxis = true;
        layout.flow = ScaleFromRange(q.maximum, q.minimum);
    }
    return layout;
}

} // namespace

void DrawIndoorSideChart(TempField& field, const DesignSection& section, DrawingSurface& surface) {
    std::array<ChartCurve, 3> curves{MakeCurve(field.indoorAirSeries, kChartBluePen),
                                     MakeCurve(InnerSurfaceSeries(field), kChartGreenPen),
                                     MakeCurve(field.innerFlowSeries, kChartRedPen, true)};
    ChartLayout layout = LayoutFor(curves, "室内空气温度、内壁面温度、内壁面热流", 520);
    layout.zeroLine =
        HeatFlowZeroLineApplies(field.seriesStats[kInnerFlow][kMax], field.seriesStats[kInnerFlow][kMin]);

    ChartFrame frame(surface, field.slowDraw, field.timeStep);
    frame.DrawFrame(layout);
    frame.DrawCurves(curves);
    DrawLegend(frame, field, section, kIndoorSideLegend);
}

void DrawOutdoorSideChart(TempField& field, const DesignSection& section, DrawingSurface& surface) {
    std::array<ChartCurve, 4> curves{MakeCurve(field.outdoorAirSeries, kChartBluePen),
                                     MakeCurve(field.solAirSeries, kChartBlackPen),
                                     MakeCurve(OuterSurfaceSeries(field), kChartGreenPen),
                                     MakeCurve(field.outerFlowSeries, kChartRedPen, true)};
    ChartLayout layout = LayoutFor(curves, "室外综合温度、室外空气温度、外壁面温度、外壁面热流", 520);
    layout.zeroLine =
        HeatFlowZeroLineApplies(field.seriesStats[kOuterFlow][kMax], field.seriesStats[kOuterFlow][kMin]);

    ChartFrame frame(surface, field.slowDraw, field.timeStep);
    frame.DrawFrame(layout);
    frame.DrawCurves(curves);
    DrawLegend(frame, field, section, kOutdoorSideLegend);
}

void DrawEnvelopeAttenuationChart(TempField& field, const DesignSection& section, DrawingSurface& surface) {
    std::array<ChartCurve, 3> curves{MakeCurve(field.indoorAirSeries, kChartBluePen),
                                     MakeCurve(InnerSurfaceSeries(field), kChartGreenPen),
                                     MakeCurve(field.solAirSeries, kChartBlackPen)};
    ChartFrame frame(surface, field.slowDraw, field.timeStep);
    frame.DrawFrame(LayoutFor(curves, "室外综合温度、室内温度、内壁面温度、围护结构衰减倍数、延迟时间", 480));
    frame.DrawCurves(curves);
    DrawLegend(frame, field, section, kIndoorWaveLegend);
    DrawLegend(frame, field, section, kEnvelopeLegend);
}

void DrawInnerSurfaceAttenuationChart(TempField& field, const DesignSection& section,
                                      DrawingSurface& surface) {
    std::array<ChartCurve, 3> curves{MakeCurve(field.indoorAirSeries, kChartBluePen),
                                     MakeCurve(InnerSurfaceSeries(field), kChartGreenPen),
                                     MakeCurve(field.solAirSeries, kChartBlackPen)};
    ChartFrame frame(surface, field.slowDraw, field.timeStep);
    frame.DrawFrame(LayoutFor(curves, "室外综合温度、室内温度、内壁面温度、内表面衰减倍数、延迟时间", 490));
    frame.DrawCurves(curves);
    DrawLegend(frame, field, section, kIndoorWaveLegend);
    DrawLegend(frame, field, section, kInnerSurfaceLegend);
}

void DrawTwoWayWaveChart(TempField& field, const DesignSection& section, DrawingSurface& surface) {
    std::array<ChartCurve, 3> curves{MakeCurve(OuterSurfaceSeries(field), kChartBluePen),
                                     MakeCurve(InnerSurfaceSeries(field), kChartGreenPen),
                                     MakeCurve(field.solAirSeries, kChartBlackPen)};
    ChartFrame frame(surface, field.slowDraw, field.timeStep);
    frame.DrawFrame(LayoutFor(curves, "室外综合温度、内、外壁面温度、双向波下的衰减倍数、延迟时间", 490));
    frame.DrawCurves(curves);
    DrawLegend(frame, field, section, kTwoWayLegend);
}

} // namespace zelvin
