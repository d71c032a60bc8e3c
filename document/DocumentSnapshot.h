#pragma once
#include "engine/Rect.h"
#include "engine/TempField.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace zelvin {

// Everything the user edits in a document, as one value: the layers, the boundary
// conditions with the names the boundary dialog sets, and the project's own fields. Undo and
// redo take these back; the results are never part of it (a taken-back state is not computed).
struct DocumentSnapshot {
    Rect layerSet;

    std::array<float, kHours> indoorAirHourly{};
    std::array<float, kHours> outdoorAirHourly{};
    std::array<float, kHours> solarHourly{};
    float outdoorMean = 0, outdoorAmplitude = 0;
    float indoorMean = 0, indoorAmplitude = 0;
    int sunDirection = 0;
    int cityIndex = 0;
    float absorptance = 0;
    float innerCoefficient = 0;
    float outerCoefficient = 0;

    std::string cityName; // UTF-8
    bool computeEnabled = false;
    std::string verdictCityName;
    std::string climateSource;
    bool airConditionedRoom = false;

    // The companion file's contents: the project fields, the winter conditions and the
    // per-layer extras that follow their layers.
    nlohmann::json companion = nlohmann::json::object();
};

} // namespace zelvin
