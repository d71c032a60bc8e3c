#include "document/CZelvinDoc.h"

#include <cmath>

namespace zelvin {

CZelvinDoc::CZelvinDoc(ProcessState& state) : state_(&state), field_(std::make_unique<TempField>()) {
    TempField& f = *field_;
    f.cityIndex = -1;
    f.outdoorMean = 40;
    f.outdoorAmplitude = 5;
    f.indoorMean = 26;
    f.indoorAmplitude = 0;
    // Design-day defaults: minimum at 02:00, maximum at 14:00.
    const float piOver12 = 0.26179937f;
    for (int h = 0; h < kHours; ++h) {
        const float c = std::cos(static_cast<float>(h - 2) * piOver12);
        f.outdoorAirHourly[h] = f.outdoorMean - f.outdoorAmplitude * c;
        f.indoorAirHourly[h] = f.indoorMean - f.indoorAmplitude * c;
        f.solarHourly[h] = 0;
    }
    f.absorptance = 0.7f;
    f.innerCoefficient = 8.7f;
    f.outerCoefficient = 19.0f;
    f.fieldComputed = 0;
    f.slowDraw = 0;
}

} // namespace zelvin
