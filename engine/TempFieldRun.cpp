#include "engine/CheckSequence.h"
#include "engine/LayerDrawing.h"
#include "engine/TempField.h"
#include "engine/Verdict.h"
#include "platform/DrawingSurface.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zelvin {

namespace {
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);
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

    const Verdict verdict = ComputeVerdict(*this, context.airConditionedRoom, context.verdictCityName);
    ShowMessage(verdict.text);
    return 1;
}

} // namespace zelvin
