#pragma once
// What a temperature run found, as a value: the day's statistics and extreme times, the daily
// heat, D and K, the verdict with its limit and class, and the attenuation of each wave the
// day offers. The message the run shows is the verdict's text.
#include "engine/Attenuation.h"
#include "engine/TempField.h"
#include "engine/Verdict.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelvin {

struct RunResult {
    bool accepted = false; // false: the run was refused and nothing below holds
    SeriesStats seriesStats{};
    ExtremeTimes extremeTimes{};
    std::array<float, 2> dailyHeat{}; // inner, outer, Wh/m2
    float periodicResidual = 0;       // K, day 10 against day 9
    float inertiaD = 0;
    float coefficientK = 0;
    int columnCount = 0;
    Verdict verdict{};
    // Present when the day offers the wave (the conditions of the three wave commands).
    std::optional<AttenuationResult> envelope;
    std::optional<AttenuationResult> innerSurface;
    std::optional<AttenuationResult> twoWay;
    // What an accepted run tells the user: the verdict's text, with the climate source line
    // below it when the day came from a city. The caller shows it; the run shows nothing.
    std::string message;
};

// The result of the day the field holds (accepted set when fieldComputed is), judged for the
// given indoor condition and city name (UTF-8).
RunResult ResultOfComputedDay(const TempField& field, bool airConditionedRoom, std::string_view cityNameUtf8);

} // namespace zelvin
