// The indoor-side chart of a computed day rendered through the Qt surface: the picture is
// checked by what it shows (colours near their rows, cleared area, dark text), not by bytes.
#include "analysis/Analyses.h"
#include "analysis/ChartFrame.h"
#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"
#include "qt/QPainterSurface.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zelvin {
namespace {

std::unique_ptr<TempField> ComputedWall() {
    auto field = std::make_unique<TempField>();
    field->cityIndex = -1;
    field->outdoorMean = 32.0f;
    field->outdoorAmplitude = 6.0f;
    field->indoorMean = 27.0f;
    field->indoorAmplitude = 2.0f;
    RegenerateHourly(field->indoorAirHourly, field->indoorMean, field->indoorAmplitude);
    RegenerateHourly(field->outdoorAirHourly, field->outdoorMean, field->outdoorAmplitude);
    field->solarHourly.fill(0.0f);
    for (int h = 6; h <= 18; ++h)
        field->solarHourly[h] = 600.0f * static_cast<float>(std::sin((h - 6) * 3.14159265 / 12.0));
    field->absorptance = 0.7f;
    field->innerCoefficient = 8.7f;
    field->outerCoefficient = 19.0f;
    const std::string brick = "重砂浆粘土砖砌体";
    field->AddLayer(MakeNewLayer(100.0f, 220.0f, 12, {brick, 0.81f, 1800.0f, 1.05f, 10.63f}, 1), {0, 1, 0});
    field->CloseDay();
    RunContext context;
    NullSurface screen;
    context.surface = &screen;
    context.conditions = StoredConditions(*field);
    context.conditions->airConditionedRoom = true;
    context.conditions->verdictCityName = "示例城市";
    ScopedMessageRecorder messages; // the verdict
    if (!field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context))
        return nullptr;
    return field;
}

int RowOf(float v, float maximum, float minimum) {
    const float centre = (maximum + minimum) * 0.5f;
    const float unit = (maximum - minimum) / 12.0f;
    return static_cast<int>(230.0f - (v - centre) * 30.0f / unit);
}

TEST(IndoorChartSmokeTest, CurvesFrameAndTextShowInThePicture) {
    test::QtTestApp();
    const auto field = ComputedWall();
    ASSERT_NE(field, nullptr);
    field->slowDraw = false;

    const QRgb canvas = qRgb(200, 200, 200);
    QImage image(1500, 650, QImage::Format_RGB32);
    image.fill(canvas);
    {
        QPainterSurface surface(&image);
        DrawIndoorSideChart(*field, DesignSection::AsEntered(field->layerSet), surface);
    }

    // Left of the chart nothing is drawn; the cleared area is white away from lines and text.
    for (int y = 0; y < 650; y += 7)
        for (int x = 0; x < 400; x += 7)
            ASSERT_EQ(image.pixel(x, y), canvas) << x << "," << y;
    for (int y = 60; y < 400; y += 5)
        for (int x = 1150; x < 1490; x += 5)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    EXPECT_EQ(image.pixel(1499, 629), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1499, 630), canvas) << "the clearing rectangle leaves out its bottom edge";

    // Each curve shows its pen colour within a few pixels of the row its value belongs on.
    const auto indoor = field->indoorAirSeries;
    const auto inner = InnerSurfaceSeries(*field);
    const auto flow = field->innerFlowSeries;
    float tMax = -1e9f, tMin = 1e9f, qMax = -1e9f, qMin = 1e9f;
    for (int k = 0; k < 288; ++k) {
        tMax = std::max({tMax, indoor[k], inner[k]});
        tMin = std::min({tMin, indoor[k], inner[k]});
        qMax = std::max(qMax, flow[k]);
        qMin = std::min(qMin, flow[k]);
    }
    auto colourNear = [&](int x, int row, QRgb colour) {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = row + dy;
                if (px >= 0 && px < 1500 && py >= 0 && py < 650 && image.pixel(px, py) == colour)
                    return true;
            }
        return false;
    };
    struct Curve {
        const char* name;
        const std::array<float, kSamplesPerDay>* values;
        float maximum, minimum;
        QRgb colour;
    };
    const Curve curves[] = {{"indoor air", &indoor, tMax, tMin, qRgb(0, 0, 255)},
                            {"inner surface", &inner, tMax, tMin, qRgb(0, 255, 0)},
                            {"inner heat flow", &flow, qMax, qMin, qRgb(255, 0, 0)}};
    for (const Curve& c : curves) {
        int found = 0, tried = 0;
        for (int k = 5; k < 288; k += 12, ++tried)
            found += colourNear(470 + 2 * k, RowOf((*c.values)[k], c.maximum, c.minimum), c.colour);
        // Later curves may cover an earlier one where they cross; most samples must show.
        EXPECT_GE(found, tried * 3 / 4) << c.name << ": " << found << " of " << tried;
    }

    // Grid lines are grey, the title and the statistics text dark.
    EXPECT_EQ(image.pixel(700, 50), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(700, 410), qRgb(128, 128, 128));
    auto darkPixels = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const QColor c(image.pixel(x, y));
                n += c.red() < 110 && c.green() < 110 && c.blue() < 110;
            }
        return n;
    };
    EXPECT_GT(darkPixels(520, 25, 900, 45), 150) << "title";
    EXPECT_GT(darkPixels(440, 15, 470, 35), 5) << "unit";
}

} // namespace
} // namespace zelvin
