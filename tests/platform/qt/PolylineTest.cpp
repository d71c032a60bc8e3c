// Lines drawn as one polyline must give the same pixels as the same lines drawn one by one.
#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "engine/TempField.h"
#include "platform/LineByLineSurface.h"
#include "platform/Messages.h"
#include "platform/qt/QPainterSurface.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

namespace zelvin {
namespace {

QImage Draw(const std::function<void(DrawingSurface&)>& draw, bool lineByLine) {
    QImage image(900, 650, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainterSurface surface(&image);
    if (lineByLine) {
        LineByLineSurface lines(surface);
        draw(lines);
    } else {
        draw(surface);
    }
    return image;
}

// The first differing pixel, or "" when the images are the same.
std::string FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.pixel(x, y)) +
                       " vs " + std::to_string(b.pixel(x, y));
    return {};
}

TEST(PolylineTest, EveryPenGivesTheSamePixelsAsLineByLine) {
    test::QtTestApp();
    // Steep, flat, diagonal and backward steps, a repeated point and a return over itself.
    const std::vector<PixelPoint> zigzag{{10, 10},  {60, 200}, {60, 200}, {300, 210}, {301, 20},
                                         {500, 21}, {420, 90}, {700, 91}, {40, 400},  {300, 210}};
    const Pen pens[] = {{PenStyle::Solid, 1, Rgb(0, 0, 255)},    {PenStyle::Solid, 0, Rgb(255, 0, 0)},
                        {PenStyle::Dash, 1, Rgb(0, 128, 0)},     {PenStyle::DashDotDot, 1, Rgb(0, 0, 0)},
                        {PenStyle::Solid, 3, Rgb(128, 0, 128)},  {PenStyle::Null, 1, Rgb(0, 0, 0)},
                        {PenStyle::InsideFrame, 1, Rgb(9, 9, 9)}};
    for (const Pen& pen : pens) {
        for (RasterOp rop : {RasterOp::CopyPen, RasterOp::White}) {
            auto draw = [&](DrawingSurface& s) {
                s.Rectangle(0, 0, 900, 650); // white fill with a black frame under the lines
                s.SelectObject(pen);
                s.SetROP2(rop);
                s.Polyline(zigzag);
                s.LineTo(800, 600); // the current position ends at the last point
            };
            EXPECT_EQ(FirstDifference(Draw(draw, false), Draw(draw, true)), "")
                << "pen style " << static_cast<int>(pen.style) << " width " << pen.width << " rop "
                << static_cast<int>(rop);
        }
    }
}

// A run at 200 nodes draws its profile 2 x 240 times over the section.
TEST(PolylineTest, ARunDrawsTheSameProfilesAsLineByLine) {
    test::QtTestApp();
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
    auto run = [&](DrawingSurface& s) {
        ScopedMessageRecorder quiet;
        RunContext context;
        context.surface = &s;
        context.airConditionedRoom = 1;
        ASSERT_EQ(field->RunTemperatureCalculation(context), 1);
    };
    const QImage polyline = Draw(run, false);
    const QImage lines = Draw(run, true);
    EXPECT_EQ(FirstDifference(polyline, lines), "");
    // The profiles are there: red (morning) pixels inside the section's span.
    int red = 0;
    for (int x = 100; x < 360; ++x)
        for (int y = 0; y < 650; ++y)
            red += polyline.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 100);
}

} // namespace
} // namespace zelvin
