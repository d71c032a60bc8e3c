#pragma once
// A climate table of two cities for tests of the boundary-conditions form and its dialog.
#include "document/data/ClimateDatabase.h"

#include <memory>
#include <string>

namespace zelvin::testing {

// City 0 "热城" (mean 30, half range 5), city 1 "温城" (mean 24.5, half range 1.5).
// Radiation of direction s at hour h: 100 * s + h.
inline std::unique_ptr<ClimateDatabase> TwoCities() {
    auto db = std::make_unique<ClimateDatabase>();
    db->cityCount = 2;
    db->cities.resize(2);
    const char* names[2] = {"热城", "温城"};
    const float means[2] = {30.0f, 24.5f};
    const float halves[2] = {5.0f, 1.5f};
    for (int i = 0; i < 2; ++i) {
        ClimateCity& c = db->cities[i];
        c.name = names[i];
        c.dailyMean = means[i];
        c.halfRange = halves[i];
        for (int h = 0; h < 24; ++h) {
            c.airTemperature[h] = means[i] + (h % 2 ? halves[i] : -halves[i]);
            for (int s = 0; s < 5; ++s)
                c.solarRadiation[s][h] = 100.0f * s + h;
        }
    }
    return db;
}

} // namespace zelvin::testing
