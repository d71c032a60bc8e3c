#pragma once
#include "engine/TempField.h"

#include <array>

namespace zelvin {

// Hourly values 0..24 h of a daily cosine wave: mean - amplitude * cos((h - 2) * pi/12), with
// the minimum at 02:00 and the maximum at 14:00.
void RegenerateHourly(std::array<float, kHours>& hourly, float mean, float amplitude);

} // namespace zelvin
