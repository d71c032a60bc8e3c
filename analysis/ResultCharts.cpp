// The indoor-side and outdoor-side charts and the three attenuation charts of the computed day.
#include "analysis/Analyses.h"
#include "analysis/ChartFrame.h"
#include "analysis/ChartLines.h"
#include "analysis/ChartText.h"
#include "engine/Attenuation.h"

#include <array>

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

std::string DAndKLine(TempField& field, const DesignSection& section) {
    field.ComputeInertiaAndK(section);
    return FormatText(kDAndK, {field.inertiaD, field.coefficientK});
}

std::string LagAndFactor(const char* format, const AttenuationResult& r) {
    TextArg h = TextArg::None(), m = TextArg::None();
    if (r.lagMinutes >= 0) {
        ClockParts p = ClockOf(static_cast<float>(r.lagMinutes));
        h = TextArg(p.hours);
        m = TextArg(p.minutes);
    }
    return FormatText(format, {h, m, AttenuationFactorForText(r)});
}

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

    ChartFrame frame(surface, field.slowDraw != 0, field.timeStep);
    frame.DrawFrame(layout);
    frame.DrawCurves(curves);

    frame.SetTextColour(kGreen);
    frame.Line(440, StatisticsLine(kInnerStats, field, kInnerSurface));
    frame.Line(460, TimeLine(" 内壁面温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ", field,
                             kInnerSurfaceMaxTime, kInnerSurfaceMinTime));
    frame.SetTextColour(kBlue);
    frame.Line(480, StatisticsLine(kIndoorStats, field, kIndoorAir));
    if (SeriesVaries(field, kIndoorAir))
        frame.Line(500, TimeLine(kIndoorTimes, field, kIndoorAirMaxTime, kIndoorAirMinTime));
    frame.SetTextColour(kRed);
    frame.Line(520, StatisticsLine(" 内壁面热流：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f ",
                                   field, kInnerFlow));
    frame.Line(540, TimeLine(" 内壁面热流最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ", field,
                             kInnerFlowMaxTime, kInnerFlowMinTime));
    frame.Line(580, FormatText(kCoefficientAndHeat, {field.innerCoefficient, field.dailyHeat[0]}));
    frame.Line(600, DAndKLine(field, section));
}

// (No D and K line on this chart: the section is not needed.)
void DrawOutdoorSideChart(TempField& field, const DesignSection&, DrawingSurface& surface) {
    std::array<ChartCurve, 4> curves{MakeCurve(field.outdoorAirSeries, kChartBluePen),
                                     MakeCurve(field.solAirSeries, kChartBlackPen),
                                     MakeCurve(OuterSurfaceSeries(field), kChartGreenPen),
                                     MakeCurve(field.outerFlowSeries, kChartRedPen, true)};
    ChartLayout layout = LayoutFor(curves, "室外综合温度、室外空气温度、外壁面温度、外壁面热流", 520);
    layout.zeroLine =
        HeatFlowZeroLineApplies(field.seriesStats[kOuterFlow][kMax], field.seriesStats[kOuterFlow][kMin]);

    ChartFrame frame(surface, field.slowDraw != 0, field.timeStep);
    frame.DrawFrame(layout);
    frame.DrawCurves(curves);

    frame.SetTextColour(kBlue);
    frame.Line(440, StatisticsLine(" 室外温度：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f ",
                                   field, kOutdoorAir));
    if (SeriesVaries(field, kOutdoorAir))
        frame.Line(460, TimeLine(" 室外温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ", field,
                                 kOutdoorAirMaxTime, kOutdoorAirMinTime));
    frame.SetTextColour(kGreen);
    frame.Line(480, StatisticsLine(kOuterStats, field, kOuterSurface));
    frame.Line(500, TimeLine(" 外壁面温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ", field,
                             kOuterSurfaceMaxTime, kOuterSurfaceMinTime));
    frame.SetTextColour(kBlack);
    frame.Line(520, StatisticsLine(kSolAirStats, field, kSolAir));
    frame.Line(540, TimeLine(kSolAirTimes, field, kSolAirMaxTime, kSolAirMinTime));
    frame.SetTextColour(kRed);
    frame.Line(560, StatisticsLine(" 外壁面热流：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f ",
                                   field, kOuterFlow));
    frame.Line(580, TimeLine(" 外壁面热流最大值出现在 %02d:%02d  最小值出现在 %02d:%02d ", field,
                             kOuterFlowMaxTime, kOuterFlowMinTime));
    frame.Line(600, FormatText(kCoefficientAndHeat, {field.outerCoefficient, field.dailyHeat[1]}));
}

namespace {

// The lines down to y = 540 shared by the envelope and inner-surface charts.
void IndoorWaveLines(ChartFrame& frame, const TempField& field) {
    frame.SetTextColour(kGreen);
    frame.Line(440, StatisticsLine(kInnerStats, field, kInnerSurface));
    frame.Line(460, TimeLine(" 内壁面温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d  ", field,
                             kInnerSurfaceMaxTime, kInnerSurfaceMinTime));
    frame.SetTextColour(kBlue);
    frame.Line(480, StatisticsLine(kIndoorStats, field, kIndoorAir));
    if (SeriesVaries(field, kIndoorAir))
        frame.Line(500, TimeLine(kIndoorTimes, field, kIndoorAirMaxTime, kIndoorAirMinTime));
    frame.SetTextColour(kBlack);
    frame.Line(520, StatisticsLine(kSolAirStats, field, kSolAir));
    if (SeriesVaries(field, kSolAir))
        frame.Line(540, TimeLine(kSolAirTimes, field, kSolAirMaxTime, kSolAirMinTime));
}

} // namespace

void DrawEnvelopeAttenuationChart(TempField& field, const DesignSection& section, DrawingSurface& surface) {
    std::array<ChartCurve, 3> curves{MakeCurve(field.indoorAirSeries, kChartBluePen),
                                     MakeCurve(InnerSurfaceSeries(field), kChartGreenPen),
                                     MakeCurve(field.solAirSeries, kChartBlackPen)};
    ChartFrame frame(surface, field.slowDraw != 0, field.timeStep);
    frame.DrawFrame(LayoutFor(curves, "室外综合温度、室内温度、内壁面温度、围护结构衰减倍数、延迟时间", 480));
    frame.DrawCurves(curves);

    IndoorWaveLines(frame, field);
    if (SeriesVaries(field, kSolAir)) {
        frame.SetTextColour(kRed);
        frame.Line(
            560, LagAndFactor(" 围护结构：延迟时间 %02d:%02d  衰减倍数 %6.2f ", EnvelopeAttenuation(field)));
    }
    frame.Line(600, DAndKLine(field, section));
}

void DrawInnerSurfaceAttenuationChart(TempField& field, const DesignSection& section,
                                      DrawingSurface& surface) {
    std::array<ChartCurve, 3> curves{MakeCurve(field.indoorAirSeries, kChartBluePen),
                                     MakeCurve(InnerSurfaceSeries(field), kChartGreenPen),
                                     MakeCurve(field.solAirSeries, kChartBlackPen)};
    ChartFrame frame(surface, field.slowDraw != 0, field.timeStep);
    frame.DrawFrame(LayoutFor(curves, "室外综合温度、室内温度、内壁面温度、内表面衰减倍数、延迟时间", 490));
    frame.DrawCurves(curves);

    IndoorWaveLines(frame, field);
    if (SeriesVaries(field, kIndoorAir)) {
        frame.SetTextColour(kRed);
        frame.Line(580, LagAndFactor(" 室内表面：延迟时间 %02d:%02d  衰减倍数 %6.2f ",
                                     InnerSurfaceAttenuation(field)));
    }
    frame.Line(600, DAndKLine(field, section));
}

void DrawTwoWayWaveChart(TempField& field, const DesignSection& section, DrawingSurface& surface) {
    std::array<ChartCurve, 3> curves{MakeCurve(OuterSurfaceSeries(field), kChartBluePen),
                                     MakeCurve(InnerSurfaceSeries(field), kChartGreenPen),
                                     MakeCurve(field.solAirSeries, kChartBlackPen)};
    ChartFrame frame(surface, field.slowDraw != 0, field.timeStep);
    frame.DrawFrame(LayoutFor(curves, "室外综合温度、内、外壁面温度、双向波下的衰减倍数、延迟时间", 490));
    frame.DrawCurves(curves);

    frame.SetTextColour(kGreen);
    frame.Line(440, StatisticsLine(kInnerStats, field, kInnerSurface));
    frame.Line(460, TimeLine(" 内壁面温度最大值出现在 %02d:%02d  最小值出现在 %02d:%02d  ", field,
                             kInnerSurfaceMaxTime, kInnerSurfaceMinTime));
    frame.SetTextColour(kBlue);
    frame.Line(480, StatisticsLine(kOuterStats, field, kOuterSurface));
    frame.Line(500, TimeLine(" 外壁面最大温度出现在 %02d:%02d  最小温度出现在 %02d:%02d ", field,
                             kOuterSurfaceMaxTime, kOuterSurfaceMinTime));
    frame.SetTextColour(kBlack);
    frame.Line(520, StatisticsLine(kSolAirStats, field, kSolAir));
    if (SeriesVaries(field, kSolAir))
        frame.Line(540, TimeLine(kSolAirTimes, field, kSolAirMaxTime, kSolAirMinTime));
    AttenuationResult r = TwoWayAttenuation(field);
    TextArg h = TextArg::None(), m = TextArg::None();
    if (r.lagMinutes >= 0) {
        ClockParts p = ClockOf(static_cast<float>(r.lagMinutes));
        h = TextArg(p.hours);
        m = TextArg(p.minutes);
    }
    frame.SetTextColour(kRed);
    frame.Line(560, FormatText(" 内壁面最高温度 =%6.2f  延迟时间 %02d:%02d  衰减倍数 %6.2f ",
                               {r.innerSurfaceMaximum, h, m, AttenuationFactorForText(r)}));
    frame.Line(600, DAndKLine(field, section));
}

} // namespace zelvin
