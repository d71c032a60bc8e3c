#include "engine/TempField.h"

namespace zelvin {

namespace {

// Maximum, minimum and the times of both over samples 0..287; ties go to the later sample.
struct Extremes {
    float max, min, maxTime, minTime, mean;
};

template <typename Sample> Extremes ScanDay(Sample sample) {
    Extremes e{sample(0), sample(0), 0.0f, 0.0f, 0.0f};
    for (int k = 1; k < kSamplesPerDay - 1; ++k) {
        const float v = sample(k);
        if (v >= e.max) {
            e.max = v;
            e.maxTime = static_cast<float>(5 * k);
        }
        if (v <= e.min) {
            e.min = v;
            e.minTime = static_cast<float>(5 * k);
        }
    }
    float sum = 0.0f;
    for (int k = 0; k < kSamplesPerDay - 1; ++k)
        sum += sample(k);
    e.mean = sum * (1.0f / 288.0f);
    return e;
}

} // namespace

void TempField::ComputeDayStatistics(float innerCoefficient, float outerCoefficient) {
    const int outer = (columnCount >= 0 && columnCount <= kMaxColumns) ? columnCount + 1 : kNodeCount - 1;
    const float hi = innerCoefficient;
    const float he = outerCoefficient;

    dailyHeat[0] = 0.0f;
    dailyHeat[1] = 0.0f;
    for (int k = 0; k < kSamplesPerDay - 1; ++k) {
        innerFlowSeries[k] = (fieldHistory[k][0] - indoorAirSeries[k]) * hi;
        outerFlowSeries[k] = (solAirSeries[k] - fieldHistory[k][outer]) * he;
        dailyHeat[0] += innerFlowSeries[k];
        dailyHeat[1] += outerFlowSeries[k];
    }
    innerFlowSeries[288] = innerFlowSeries[0];
    outerFlowSeries[288] = outerFlowSeries[0];
    dailyHeat[0] *= 1.0f / 12.0f;
    dailyHeat[1] *= 1.0f / 12.0f;

    const Extremes e[kSeriesCount] = {
        ScanDay([&](int k) { return fieldHistory[k][0]; }),
        ScanDay([&](int k) { return fieldHistory[k][outer]; }),
        ScanDay([&](int k) { return indoorAirSeries[k]; }),
        ScanDay([&](int k) { return outdoorAirSeries[k]; }),
        ScanDay([&](int k) { return solAirSeries[k]; }),
        ScanDay([&](int k) { return innerFlowSeries[k]; }),
        ScanDay([&](int k) { return outerFlowSeries[k]; }),
    };
    for (int s = 0; s < kSeriesCount; ++s)
        seriesStats[s] = {e[s].max, e[s].min, (e[s].max + e[s].min) * 0.5f, e[s].mean};

    extremeTimes[kInnerSurfaceMaxTime] = e[kInnerSurface].maxTime;
    extremeTimes[kOuterSurfaceMaxTime] = e[kOuterSurface].maxTime;
    extremeTimes[kSolAirMaxTime] = e[kSolAir].maxTime;
    extremeTimes[kInnerSurfaceMinTime] = e[kInnerSurface].minTime;
    extremeTimes[kOuterSurfaceMinTime] = e[kOuterSurface].minTime;
    extremeTimes[kSolAirMinTime] = e[kSolAir].minTime;
    extremeTimes[kIndoorAirMaxTime] = e[kIndoorAir].maxTime;
    extremeTimes[kOutdoorAirMaxTime] = e[kOutdoorAir].maxTime;
    extremeTimes[kIndoorAirMinTime] = e[kIndoorAir].minTime;
    extremeTimes[kOutdoorAirMinTime] = e[kOutdoorAir].minTime;
    extremeTimes[kInnerFlowMaxTime] = e[kInnerFlow].maxTime;
    extremeTimes[kOuterFlowMaxTime] = e[kOuterFlow].maxTime;
    extremeTimes[kInnerFlowMinTime] = e[kInnerFlow].minTime;
    extremeTimes[kOuterFlowMinTime] = e[kOuterFlow].minTime;
}

} // namespace zelvin
