#pragma once
// What the pixel-for-pixel tests of the Qt surface share: the first pixel two pictures differ
// in, and a run at 200 nodes that draws its profile 2 x 240 times and its texts every hour.
#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "engine/TempField.h"
#include "platform/DrawingSurface.h"
#include "platform/Messages.h"

#include <QImage>

#include <memory>
#include <string>

namespace zelvin::test {

// The first differing pixel, or "" when the images are the same.
inline std::string FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.pixel(x, y)) +
                       " vs " + std::to_string(b.pixel(x, y));
    return {};
}

// A wall of 200 nodes under a sunny day with a varying room, ready to run.
inline std::unique_ptr<TempField> TwoHundredNodeWall() {
    auto field = std::make_unique<TempField>();
    RegenerateHourly(field->indoorAirHourly, 26.0f, 2.0f);
    RegenerateHourly(field->outdoorAirHourly, 34.0f, 6.0f);
    for (int h = 6; h <= 18; ++h)
        field->solarHourly[h] = 50.0f * static_cast<float>(h - 6) * static_cast<float>(18 - h);
    field->absorptance = 0.7f;
    field->innerCoefficient = 8.7f;
    field->outerCoefficient = 19.0f;
    field->AddLayer(MakeNewLayer(100.0f, 340.0f, 198, {"", 0.81f, 1800.0f, 1.05f, 10.63f}, 1), {0, 1, 0});
    field->AddLayer(MakeNewLayer(340.0f, 360.0f, 2, {"", 0.93f, 1800.0f, 1.05f, 11.32f}, 2), {0, 2, 1});
    field->CloseDay();
    return field;
}

// The field's temperature run drawn on the surface, its messages kept quiet: 1 when accepted.
inline int RunDrawnOn(TempField& field, DrawingSurface& surface) {
    ScopedMessageRecorder quiet;
    RunContext context;
    context.surface = &surface;
    context.conditions = StoredConditions(field);
    context.conditions->airConditionedRoom = true;
    return field.RunTemperatureCalculation(DesignSection::AsEntered(field.layerSet), context);
}

} // namespace zelvin::test
