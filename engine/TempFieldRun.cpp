#include "engine/CheckSequence.h"
#include "engine/DayBoundary.h"
#include "engine/LayerDrawing.h"
#include "engine/RunObserver.h"
#include "engine/RunResult.h"
#include "engine/TempField.h"

#include "engine/BoundaryBounds.h"
#include "engine/LayerBounds.h"
#include "platform/DrawingSurface.h"
#include "platform/Format.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace zelvin {

namespace {

constexpr int kDays = 10;

// The design day: the five-minute boundary series formed as the run goes, indoor air inside
// and the sol-air temperature outside.
class DesignDay : public DayBoundary {
  public:
    DesignDay(TempField& field, float outerCoefficient)
        : field_(field), outerCoefficient_(outerCoefficient) {}
    void StartDay() override { field_.FormFirstSample(outerCoefficient_); }
    StepBoundary At(int hour, int j) override { return field_.FormSample(hour, j, outerCoefficient_); }

  private:
    TempField& field_;
    float outerCoefficient_;
};

} // namespace

int TempField::RunTemperatureCalculation(const DesignSection& section, const RunContext& context) {
    return Calculate(section, context).accepted ? 1 : 0;
}

RunResult TempField::Calculate(const DesignSection& section, const RunContext& context) {
    NullSurface discard;
    DrawingSurface& surface = context.surface ? *context.surface : discard;
    ScopedWaitCursor wait;

    // From the first step on the run overwrites the results; a run refused later puts back
    // the results and flags it found.
    const DesignConditions conditions = context.conditions ? *context.conditions : StoredConditions(*this);
    std::unique_ptr<const TempField> before;
    if (!BeginCalculation(section, conditions, surface, &before)) {
        if (before)
            *this = *before;
        return {};
    }
    DesignDay day(*this, solver.outerCoefficient());
    // A surface that keeps nothing gets nothing: no layers, no hour texts to format.
    SurfaceRunObserver drawing(surface, context.view);
    RunObserver* observer = context.observer ? context.observer : surface.Discards() ? nullptr : &drawing;
    periodicResidual = RunDays(kDays, day, observer);

    std::optional<RunResult> result = EndCalculation(section, conditions);
    if (!result) {
        *this = *before;
        return {};
    }
    result->message = conditions.climateSourceLine.empty()
                          ? result->verdict.text
                          : result->verdict.text + "\n" + conditions.climateSourceLine;
    return *std::move(result);
}

bool TempField::BeginCalculation(const DesignSection& section, const DesignConditions& conditions,
                                 DrawingSurface& surface, std::unique_ptr<const TempField>* before) {
    // Refuse what cannot be computed before anything is touched.
    if (!CheckSectionPresent())
        return false;
    // A figure outside its bound is named before the checks of the layers' order and grid,
    // which it would otherwise fail in their words.
    if (!RefuseOutsideBounds(layerSet, true))
        return false;
    // The boundary figures too: a file may bring in any. The coefficients are those the run uses.
    BoundaryFigures figures = BoundaryFigures::Of(*this);
    figures.innerCoefficient = conditions.innerCoefficient;
    figures.outerCoefficient = conditions.outerCoefficient;
    if (!RefuseBoundaryOutsideBounds(figures, false))
        return false;
    if (!RunCheckSequence(*this, surface, CheckCaller::TemperatureRun))
        return false;
    if (!ValidateForCalculation(conditions) || !CheckBoundaryInputs())
        return false;
    if (before)
        *before = std::make_unique<const TempField>(*this);

    const float he = conditions.outerCoefficient;
    const std::array<float, kHours> solAir = FormHourlySolAir(he);
    // A tiny outer coefficient turns any sunshine into an unbounded sol-air temperature.
    for (int h = 0; h < kHours; ++h) {
        if (!std::isfinite(solAir[h])) {
            ShowMessage(
                Format(" %02d 点的室外综合温度超出可计算的范围（外表面换热系数 αe = %g），无法计算 !", h, he),
                MessageKind::warning);
            return false;
        }
    }
    return PrepareSolver(section, conditions.innerCoefficient, he) == 1;
}

std::optional<RunResult> TempField::EndCalculation(const DesignSection& section,
                                                   const DesignConditions& conditions) {
    ComputeDayStatistics(solver.innerCoefficient(), solver.outerCoefficient());
    fieldComputed = 1;
    ComputeInertiaAndK(section, conditions);
    if (!CheckResults())
        return std::nullopt;
    return ResultOfComputedDay(*this, conditions.airConditionedRoom, conditions.verdictCityName);
}

void TempField::RunDesignDays() {
    DesignDay day(*this, solver.outerCoefficient());
    periodicResidual = RunDays(kDays, day, nullptr);
}

int TempField::CheckResults() const {
    const int nodes = columnCount + 2;
    // The implicit scheme keeps every node between the smallest and the largest of the
    // driving temperatures and the start value; allow for rounding only.
    const float range = hourlyMax - hourlyMin;
    const float slack = 0.05f + 0.001f * std::fabs(range);
    const float low = hourlyMin - slack;
    const float high = hourlyMax + slack;
    for (int k = 0; k < kSamplesPerDay; ++k) {
        for (int m = 0; m < nodes; ++m) {
            const float t = fieldHistory[k][m];
            if (!std::isfinite(t)) {
                ShowMessage(Format(" 计算结果不是有限数（%02d:%02d，第 %d 个节点），结果不可信，未保留 !",
                                   5 * k / 60, 5 * k % 60, m),
                            MessageKind::warning);
                return 0;
            }
            if (t < low || t > high) {
                ShowMessage(
                    Format(
                        " 计算得出的温度 %.2f ℃（%02d:%02d，第 %d 个节点）超出边界温度 %.2f ~ %.2f ℃ "
                        "的范围，数值精度不足，结果不可信。\n 请减少导热系数大的构造层的网格数后重新计算 !",
                        t, 5 * k / 60, 5 * k % 60, m, hourlyMin, hourlyMax),
                    MessageKind::warning);
                return 0;
            }
        }
    }
    bool finite = std::isfinite(dailyHeat[0]) && std::isfinite(dailyHeat[1]) && std::isfinite(inertiaD) &&
                  std::isfinite(coefficientK);
    for (const auto& row : seriesStats)
        for (float v : row)
            finite = finite && std::isfinite(v);
    for (int k = 0; k < kSamplesPerDay; ++k)
        finite = finite && std::isfinite(innerFlowSeries[k]) && std::isfinite(outerFlowSeries[k]) &&
                 std::isfinite(solAirSeries[k]);
    if (!finite) {
        ShowMessage(" 计算结果不是有限数，结果不可信，未保留 !", MessageKind::warning);
        return 0;
    }
    // The attenuation of a one-sided wave divides the driving wave's range by the inner
    // surface's: a section so heavy that no wave reaches the room would give an infinite
    // figure. (A day whose driving wave is flat within rounding has nothing to attenuate; the
    // report leaves those figures out.)
    const float innerRange = seriesStats[kInnerSurface][kMax] - seriesStats[kInnerSurface][kMin];
    float drivingRange = 0.0f;
    if (indoorAmplitude == 0 && outdoorAmplitude != 0)
        drivingRange = seriesStats[kSolAir][kMax] - seriesStats[kSolAir][kMin];
    else if (indoorAmplitude != 0 && outdoorAmplitude == 0 &&
             extremeTimes[kSolAirMaxTime] == extremeTimes[kSolAirMinTime])
        drivingRange = seriesStats[kIndoorAir][kMax] - seriesStats[kIndoorAir][kMin];
    if (drivingRange > 0.01f && !(innerRange > 0.0f)) {
        ShowMessage(" 内表面温度波幅为 0，衰减倍数超出可计算的范围，结果不可信，未保留 !",
                    MessageKind::warning);
        return 0;
    }
    return 1;
}

} // namespace zelvin
