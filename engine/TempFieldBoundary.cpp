#include "engine/TempField.h"

#include "engine/BoundarySeries.h"

#include <cmath>

namespace zelvin {

void RegenerateHourly(std::array<float, kHours>& hourly, float mean, float amplitude) {
    for (int h = 0; h < kHours; ++h)
        hourly[h] = mean - amplitude * std::cos(static_cast<float>(h - 2) * 0.26179937f);
}

void TempField::CloseDay() {
    indoorAirHourly[24] = indoorAirHourly[0];
    outdoorAirHourly[24] = outdoorAirHourly[0];
    solarHourly[24] = solarHourly[0];
}

std::array<float, kHours> TempField::FormHourlySolAir(float outerCoefficient) {
    const float rho = absorptance;
    const float he = outerCoefficient;
    std::array<float, kHours> indoorAirWork{};
    std::array<float, kHours> solAirWork{};
    for (int h = 0; h < kHours; ++h) {
        indoorAirWork[h] = indoorAirHourly[h];
        solAirWork[h] = solarHourly[h] * rho / he + outdoorAirHourly[h];
    }
    indoorAirWork[24] = indoorAirWork[0];
    solAirWork[24] = solAirWork[0];

    float indoorMax = indoorAirWork[0], indoorMin = indoorAirWork[0];
    float solMax = solAirWork[0], solMin = solAirWork[0];
    for (int h = 1; h <= 24; ++h) {
        if (indoorAirWork[h] > indoorMax)
            indoorMax = indoorAirWork[h];
        if (indoorAirWork[h] < indoorMin)
            indoorMin = indoorAirWork[h];
        if (solAirWork[h] > solMax)
            solMax = solAirWork[h];
        if (solAirWork[h] < solMin)
            solMin = solAirWork[h];
    }
    float indoorSum = 0, solSum = 0;
    for (int h = 0; h < 24; ++h) {
        indoorSum += indoorAirWork[h];
        solSum += solAirWork[h];
    }
    hourlyExtremes = {indoorMax, indoorMin, indoorSum, solMax, solMin, solSum};
    hourlyMax = indoorMax > solMax ? indoorMax : solMax;
    hourlyMin = indoorMin < solMin ? indoorMin : solMin;
    return solAirWork;
}

void TempField::FormFirstSample(float outerCoefficient) {
    indoorAirSeries[0] = indoorAirHourly[0];
    outdoorAirSeries[0] = outdoorAirHourly[0];
    solAirSeries[0] = solarHourly[0] * absorptance / outerCoefficient + outdoorAirHourly[0];
}

StepBoundary TempField::FormSample(int hour, int j, float outerCoefficient) {
    if (hour < 0 || hour > 23 || j < 1 || j > 12)
        return {};
    const int s = StepsPerHour(timeStep);
    if (j > s)
        return {};
    const float fs = static_cast<float>(s);
    const float slopeI = (indoorAirHourly[hour + 1] - indoorAirHourly[hour]) / fs;
    const float slopeE = (outdoorAirHourly[hour + 1] - outdoorAirHourly[hour]) / fs;
    const float slopeSun = (solarHourly[hour + 1] - solarHourly[hour]) / fs;
    const float fj = static_cast<float>(j);
    const float ti = indoorAirHourly[hour] + fj * slopeI;
    const float te = outdoorAirHourly[hour] + fj * slopeE;
    const float sun = solarHourly[hour] + fj * slopeSun;
    const float tsa = sun * absorptance / outerCoefficient + te;
    const int k = s * hour + j;
    indoorAirSeries[k] = ti;
    outdoorAirSeries[k] = te;
    solAirSeries[k] = tsa;
    return {ti, tsa};
}

} // namespace zelvin
