#pragma once
// The statistics and time lines written below the charts.
#include "engine/TempField.h"

#include <string>

namespace zelvin {

// A statistics line: the format takes maximum, minimum, mid-range value, mean and
// maximum - mid-range value of seriesStats row `series`.
std::string StatisticsLine(const char* format, const TempField& field, int series);
// A time line: the format takes "%02d:%02d" twice, the clock texts of the two extremeTimes
// entries (maximum first).
std::string TimeLine(const char* format, const TempField& field, int maxTimeEntry, int minTimeEntry);
// A series "varies" for the conditional lines when its maximum differs from its mid-range value.
bool SeriesVaries(const TempField& field, int series);

} // namespace zelvin
