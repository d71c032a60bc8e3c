// Lines drawn as one polyline must give the same pixels as the same lines drawn one by one.
#include "platform/LineByLineSurface.h"
#include "qt/QPainterSurface.h"

#include "ImageTestSupport.h"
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
            EXPECT_EQ(test::FirstDifference(Draw(draw, false), Draw(draw, true)), "")
                << "pen style " << static_cast<int>(pen.style) << " width " << pen.width << " rop "
                << static_cast<int>(rop);
        }
    }
}

// A run at 200 nodes draws its profile 2 x 240 times over the section.
TEST(PolylineTest, ARunDrawsTheSameProfilesAsLineByLine) {
    test::QtTestApp();
    auto field = test::TwoHundredNodeWall();
    auto run = [&](DrawingSurface& s) { ASSERT_EQ(test::RunDrawnOn(*field, s), 1); };
    const QImage polyline = Draw(run, false);
    const QImage lines = Draw(run, true);
    EXPECT_EQ(test::FirstDifference(polyline, lines), "");
    // The profiles are there: red (morning) pixels inside the section's span.
    int red = 0;
    for (int x = 100; x < 360; ++x)
        for (int y = 0; y < 650; ++y)
            red += polyline.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 100);
}

} // namespace
} // namespace zelvin
