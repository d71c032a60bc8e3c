#pragma once
#include "engine/FieldSize.h"

#include <array>
#include <cstddef>

namespace zelvin {

constexpr int kSeriesCount = 7;

// Indices of the seven day series in seriesStats.
enum SeriesIndex : int {
    kInnerSurface = 0,
    kOuterSurface = 1,
    kIndoorAir = 2,
    kOutdoorAir = 3,
    kSolAir = 4,
    kInnerFlow = 5,
    kOuterFlow = 6
};
// Columns of seriesStats.
enum StatIndex : int { kMax = 0, kMin = 1, kMidRange = 2, kMean = 3 };
// Entries of extremeTimes.
enum ExtremeIndex : int {
    kInnerSurfaceMaxTime = 0,
    kOuterSurfaceMaxTime = 1,
    kSolAirMaxTime = 2,
    kInnerSurfaceMinTime = 3,
    kOuterSurfaceMinTime = 4,
    kSolAirMinTime = 5,
    kIndoorAirMaxTime = 6,
    kOutdoorAirMaxTime = 7,
    kIndoorAirMinTime = 8,
    kOutdoorAirMinTime = 9,
    kInnerFlowMaxTime = 10,
    kOuterFlowMaxTime = 11,
    kInnerFlowMinTime = 12,
    kOuterFlowMinTime = 13
};

// The day's statistics (seriesStats) and the times of its extrema (extremeTimes), in minutes.
using SeriesStats = std::array<std::array<float, 4>, kSeriesCount>;
using ExtremeTimes = std::array<float, 14>;

// The day a temperature run computed, on the grid its checks built: the node temperatures of
// every five-minute sample, the boundary and flow series, their statistics, the daily heat,
// D and K. A plain value: the document keeps the last one with its model (the file stores it),
// the charts and the reports read it.
struct DayResult {
    int columnCount = 0;                   // interior grid nodes
    std::array<float, kNodeCount> nodeX{}; // node positions, drawing millimetres
    std::array<float, 2> dailyHeat{};      // inner, outer, Wh/m2
    std::array<std::array<float, kNodeCount>, kSamplesPerDay> fieldHistory{};
    std::array<float, kSamplesPerDay> indoorAirSeries{};
    std::array<float, kSamplesPerDay> outdoorAirSeries{};
    std::array<float, kSamplesPerDay> innerFlowSeries{};
    std::array<float, kSamplesPerDay> outerFlowSeries{};
    std::array<float, kSamplesPerDay> solAirSeries{};
    SeriesStats seriesStats{};
    ExtremeTimes extremeTimes{};
    float inertiaD = 0;
    float coefficientK = 0;
    // Indoor air max, min, sum and sol-air max, min, sum of the hourly boundary.
    std::array<float, 6> hourlyExtremes{};
    float hourlyMax = 0;
    float hourlyMin = 0;
    int fieldComputed = 0; // 1: the day above is a finished run
    // Largest change of any node between the same sample of day 9 and day 10 of the last
    // run, in K: how well the run has settled. Not stored in the document file.
    float periodicResidual = 0;

    // Everything of `day` but fieldHistory, which keeps its own rows.
    void AssignExceptHistory(const DayResult& day);
};

} // namespace zelvin
