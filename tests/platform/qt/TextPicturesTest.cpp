// Texts copied from the pixels they gave before must leave every pixel as drawing them again
// does: over anything, at the edges of the image, in white, and with ink beyond their box.
#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "engine/TempField.h"
#include "platform/Messages.h"
#include "platform/qt/QPainterSurface.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>

namespace zelvin {
namespace {

QImage Draw(const std::function<void(QPainterSurface&)>& draw, bool pictures, QImage::Format format) {
    QImage image(900, 650, format);
    image.fill(Qt::white);
    QPainterSurface surface(&image);
    surface.setTextPictures(pictures);
    draw(surface);
    return image;
}

std::string FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.pixel(x, y)) +
                       " vs " + std::to_string(b.pixel(x, y));
    return {};
}

void ExpectSameBothWays(const std::function<void(QPainterSurface&)>& draw) {
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(format));
        const QImage copied = Draw(draw, true, format);
        const QImage drawn = Draw(draw, false, format);
        EXPECT_EQ(FirstDifference(copied, drawn), "");
    }
}

// A run at 200 nodes writes its hour text, wipes it in white and writes the two marks, every
// simulated hour.
TEST(TextPicturesTest, ARunGivesTheSamePixels) {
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
    ExpectSameBothWays([&](QPainterSurface& s) {
        ScopedMessageRecorder quiet;
        RunContext context;
        context.surface = &s;
        context.airConditionedRoom = 1;
        ASSERT_EQ(field->RunTemperatureCalculation(context), 1);
    });
}

// Texts over lines and a black block, cut by every edge of the image, in several colours, each
// three times (drawn, then made into a picture, then copied).
TEST(TextPicturesTest, TextsOverAnythingAndAtTheEdges) {
    test::QtTestApp();
    ExpectSameBothWays([](QPainterSurface& s) {
        s.SelectObject(Brush::MakeSolid(Rgb(0, 0, 0)));
        s.Rectangle(100, 100, 400, 300);
        s.SelectObject(Pen{PenStyle::Solid, 1, Rgb(0, 0, 255)});
        for (int k = 0; k < 900; k += 7) {
            s.MoveTo(k, 0);
            s.LineTo(900 - k, 650);
        }
        const struct {
            int x, y;
        } places[] = {{120, 110}, {-30, 200}, {850, 250}, {300, -8}, {400, 640}, {390, 290}};
        const char* texts[] = {" 第 3 天 05 点  ", "Min 26.12 ℃ ", "θi.max = 28.74 ℃", "Wy"};
        for (int round = 0; round < 3; ++round)
            for (Colour colour : {Rgb(255, 0, 0), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 128, 0)}) {
                s.SetTextColor(colour);
                for (const auto& p : places)
                    for (const char* t : texts)
                        s.TextOut(p.x, p.y, t);
            }
    });
}

// Letters packed closer than their width: the ink leaves the box.
TEST(TextPicturesTest, InkBeyondTheBoxIsDrawnEveryTime) {
    test::QtTestApp();
    ExpectSameBothWays([](QPainterSurface& s) {
        s.SelectObject(Brush::MakeSolid(Rgb(0, 0, 0)));
        s.Rectangle(0, 0, 900, 650);
        QFont font = QPainterSurface::DefaultFont();
        font.setPixelSize(40);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -6);
        s.setFont(font);
        for (int round = 0; round < 3; ++round)
            for (Colour colour : {Rgb(255, 0, 0), Rgb(255, 255, 255)}) {
                s.SetTextColor(colour);
                s.TextOut(50, 50 + 60 * round, "fff jjj ƒ");
                s.TextOut(450, 50 + 60 * round, "Wy ℃ 天");
            }
    });
}

} // namespace
} // namespace zelvin
