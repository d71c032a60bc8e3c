#pragma once
#include "engine/FieldSize.h"
#include "engine/Rect.h"

#include <array>

namespace zelvin {

// What a document gives a temperature run besides its design section and conditions: the
// layer set with its drawing, the hourly boundary of the design day and how it was formed, and
// the boundary conditions as the file stores them (the run takes its surface coefficients
// from DesignConditions, which the document makes from these).
struct TempFieldInput {
    Rect layerSet;
    float timeStep = 1.0f / 12.0f; // hours per solver step
    std::array<float, kHours> indoorAirHourly{};
    std::array<float, kHours> outdoorAirHourly{};
    float outdoorMean = 0, outdoorAmplitude = 0;
    float indoorMean = 0, indoorAmplitude = 0;
    std::array<float, kHours> solarHourly{};
    int SunDirection = 0;
    int cityIndex = 0;
    float absorptance = 0;
    float innerCoefficient = 0; // αi as stored
    float outerCoefficient = 0; // αe as stored
    bool showGrid = false;
    bool slowDraw = false;
};

} // namespace zelvin
