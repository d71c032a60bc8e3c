#include "engine/DayBoundary.h"
#include "engine/RunObserver.h"
#include "engine/StepFactor.h"
#include "engine/TempField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelvin {

int StepsPerHour(float timeStep) {
    const float s = 1.0f / timeStep + 0.5f;
    if (!(s >= 1.0f && s < 13.0f))
        return 12;
    return static_cast<int>(s);
}

CheckStatus TempField::PrepareSolver(const DesignSection& section, float innerCoefficient,
                                     float outerCoefficient) {
    dailyHeat[0] = 0.0f;
    dailyHeat[1] = 0.0f;
    timeStep = 1.0f / 12.0f;
    return solver.Prepare(layerSet, columnCount, timeStep, section, innerCoefficient, outerCoefficient,
                          hourlyMin);
}

float TempField::RunDays(int days, DayBoundary& boundary, RunObserver* observer) {
    const int nodes = columnCount + 2;
    if (nodes < 3 || nodes > kNodeCount || solver.columns() != columnCount)
        return 0.0f;
    const int steps = StepsPerHour(timeStep);
    // Every step of the run has the same matrix: eliminated once, here.
    const StepFactor<double> factor = solver.Factor();
    double* temperature = solver.temperatures().data();
    float residual = 0.0f;

    for (int day = 1; day <= days; ++day) {
        if (observer)
            observer->DayStarted(*this, day);
        const bool lastDay = day == days;
        const bool keepRows = DayKeepsHistoryRows(day, days);
        auto storeRow = [&](int k) {
            if (!keepRows)
                return;
            auto& row = fieldHistory[static_cast<std::size_t>(k)];
            for (int m = 0; m < nodes; ++m) {
                const float t = static_cast<float>(temperature[m]);
                // On the last day, compare with the same sample of the day before while it is
                // still in the history.
                if (lastDay) {
                    const float d = std::fabs(t - row[m]);
                    if (d > residual)
                        residual = d;
                }
                row[m] = t;
            }
        };
        storeRow(0);
        boundary.StartDay();

        for (int hour = 0; hour < 24; ++hour) {
            if (observer)
                observer->HourReached(*this, day, hour);
            for (int j = 1; j <= steps; ++j) {
                const StepBoundary b = boundary.At(hour, j);
                FactoredStep<double>(factor, temperature, b.inner, b.outer);
                storeRow(steps * hour + j);
            }
        }
    }
    solver.KeepTemperatures();
    return residual;
}

} // namespace zelvin
