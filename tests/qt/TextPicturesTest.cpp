// Texts copied from the pixels they gave before must leave every pixel as drawing them again
// does: over anything, at the edges of the image, in white, and with ink beyond their box.
#include "qt/QPainterSurface.h"

#include "ImageTestSupport.h"
#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>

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

void ExpectSameBothWays(const std::function<void(QPainterSurface&)>& draw) {
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(format));
        const QImage copied = Draw(draw, true, format);
        const QImage drawn = Draw(draw, false, format);
        EXPECT_EQ(test::FirstDifference(copied, drawn), "");
    }
}

// A run at 200 nodes writes its hour text, wipes it in white and writes the two marks, every
// simulated hour.
TEST(TextPicturesTest, ARunGivesTheSamePixels) {
    test::QtTestApp();
    auto field = test::TwoHundredNodeWall();
    ExpectSameBothWays([&](QPainterSurface& s) { ASSERT_EQ(test::RunDrawnOn(*field, s), 1); });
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
