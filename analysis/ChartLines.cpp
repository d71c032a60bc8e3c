/*
 * Fills caller-supplied formats with the statistics of a series or the clock times of its
 * extremes. Everything goes through FormatText, so the order of the values in each list must match
 * the conversions in the format.
 */
#include "analysis/ChartLines.h"

#include "analysis/ChartText.h"

#include <cmath>

namespace zelvin {

std::string StatisticsLine(const char* format, const TempField& field, int series) {
    const auto& row = field.seriesStats[static_cast<size_t>(series)];
    return FormatText(format, {row[kMax], row[kMin], row[kMidRange], row[kMean], row[kMax] - row[kMidRange]});
}

std::string TimeLine(const char* format, const TempField& field, int maxTimeEntry, int minTimeEntry) {
    auto parts = [](float t, TextArg& h, TextArg& m) {
        // A time that fails the test leaves both arguments as None, so an entry of -1 prints as
        // "--:--" instead of an invented clock time.
        if (std::isfinite(t) && t >= 0 && t < 1.0e6f) {
            ClockParts p = ClockOf(t);
            h = TextArg(p.hours);
            m = TextArg(p.minutes);
        }
    };
    TextArg h1 = TextArg::None(), m1 = TextArg::None(), h2 = TextArg::None(), m2 = TextArg::None();
    parts(field.extremeTimes[static_cast<size_t>(maxTimeEntry)], h1, m1);
    parts(field.extremeTimes[static_cast<size_t>(minTimeEntry)], h2, m2);
    return FormatText(format, {h1, m1, h2, m2});
}

bool SeriesVaries(const TempField& field, int series) {
    const auto& row = field.seriesStats[static_cast<size_t>(series)];
    return row[kMax] != row[kMidRange];
}

} // namespace zelvin
