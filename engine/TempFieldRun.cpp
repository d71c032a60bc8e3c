#include "engine/CheckSequence.h"
#include "engine/LayerDrawing.h"
#include "engine/TempField.h"
#include "engine/Verdict.h"
#include "platform/DrawingSurface.h"
#include "platform/Format.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zelvin {

namespace {
constexpr int kDays = 10;
} // namespace

int TempField::RunTemperatureCalculation(const RunContext& context) {
    NullSurface discard;
    DrawingSurface& surface = context.surface ? *context.surface : discard;
    ScopedWaitCursor wait;

    // Refuse what cannot be computed before anything is touched.
    if (!CheckSectionPresent())
        return 0;
    if (!RunCheckSequence(*this, surface, CheckCaller::TemperatureRun))
        return 0;
    if (!ValidateForCalculation() || !CheckBoundaryInputs())
        return 0;

    FormHourlySolAir();
    // A tiny outer coefficient turns any sunshine into an unbounded sol-air temperature.
    for (int h = 0; h < kHours; ++h) {
        if (!std::isfinite(solAirWork[h])) {
            ShowMessage(Format(" %02d 点的室外综合温度超出可计算的范围（外表面换热系数 αe = %g），无法计算 !",
                               h, outerCoefficient),
                        MessageKind::warning);
            return 0;
        }
    }
    SetUpSolver();
    if (!BuildConductancesAndCapacities())
        return 0;
    BuildBaseMatrix();

    const int n = columnCount;
    const int nodes = n + 2;
    const int stepsPerHour = static_cast<int>(1.0f / timeStep + 0.5f);
    const float hi = innerCoefficient;
    const float he = outerCoefficient;
    const std::size_t rowBytes = sizeof(float) * static_cast<std::size_t>(nodes);
    float residual = 0.0f;
    char text[64];

    for (int day = 1; day <= kDays; ++day) {
        DrawLayerSet(surface, layerSet, context.view, false);
        const bool lastDay = day == kDays;
        auto storeRow = [&](int k) {
            // On the last day, compare with the same sample of the day before while it is
            // still in the history.
            if (lastDay) {
                const float* before = fieldHistory[k].data();
                for (int m = 0; m < nodes; ++m) {
                    const float d = std::fabs(temperature[m] - before[m]);
                    if (d > residual)
                        residual = d;
                }
            }
            std::memcpy(fieldHistory[k].data(), temperature.data(), rowBytes);
        };
        storeRow(0);
        FormFirstSample();

        for (int hour = 0; hour < 24; ++hour) {
            std::snprintf(text, sizeof text, " 第 %d 天 %02d 点  ", day, hour);
            surface.SetTextColor(kRed);
            surface.TextOut(100, 30, text);
            DrawProfile(surface, context.view, hour);
            surface.SetTextColor(kWhite);
            surface.TextOut(100, 30, text);
            surface.Present();

            for (int j = 1; j <= stepsPerHour; ++j) {
                FormSample(hour, j);
                Step(fluidTemperature[0], hi, fluidTemperature[1], he);
                storeRow(12 * hour + j);
            }
        }
    }
    periodicResidual = residual;

    ComputeDayStatistics();
    fieldComputed = 1;
    ComputeInertiaAndK();
    if (!CheckResults()) {
        fieldComputed = 0;
        return 0;
    }

    const Verdict verdict = ComputeVerdict(*this, context.airConditionedRoom, context.verdictCityName);
    if (context.climateSourceLine.empty())
        ShowMessage(verdict.text);
    else
        ShowMessage(verdict.text + "\n" + context.climateSourceLine);
    return 1;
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
    return 1;
}

} // namespace zelvin
