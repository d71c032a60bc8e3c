#pragma once
#include "engine/TempField.h"

namespace zelvin {

// An air-conditioned room is held at 26 °C all day.
inline constexpr float kAirConditionedIndoorTemperature = 26.0f;

// True when the stored indoor boundary is that of an air-conditioned room (mean 26 °C, no
// swing); any other indoor boundary is a naturally ventilated room.
inline bool IsAirConditionedRoom(const TempField& field) {
    return field.indoorMean == kAirConditionedIndoorTemperature && field.indoorAmplitude == 0.0f;
}

} // namespace zelvin
