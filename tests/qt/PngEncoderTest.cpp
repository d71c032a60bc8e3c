#include "qt/PngEncoder.h"

#include "platform/DrawingSurface.h"
#include "qt/ImageExport.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QColor>

namespace zelvin {
namespace {

// The decoded file must give back every pixel of the image.
void ExpectRoundTrip(const QImage& image) {
    QByteArray png;
    std::string error;
    ASSERT_TRUE(PngEncoder::Encode(image, png, error)) << error;
    QImage read;
    ASSERT_TRUE(read.loadFromData(png, "PNG"));
    ASSERT_EQ(read.size(), image.size());
    const QImage expected = image.convertToFormat(QImage::Format_RGB32);
    const QImage actual = read.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
}

TEST(PngEncoderTest, GivesBackEveryPixel) {
    test::QtTestApp();
    // Odd sizes (rows not a multiple of 4 bytes) with every channel distinct; the tall one is
    // deflated in pieces and bands, with every row different from the row above.
    for (QSize size : {QSize(1, 1), QSize(3, 2), QSize(7, 5), QSize(401, 903)}) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb(40 * x + 1, 50 * y + 2, 255 - 30 * x - 7 * y));
        ExpectRoundTrip(image);
    }
    // A drawing with antialiased text, as the charts are.
    ExpectRoundTrip(RenderImage([](DrawingSurface& s) {
        s.SelectObject(Pen{PenStyle::Dash, 1, Rgb(0, 128, 0)});
        s.MoveTo(10, 10);
        s.LineTo(1400, 600);
        s.TextOut(100, 300, "室内表面温度 25.3℃");
    }));
    // Another pixel format is converted first.
    QImage indexed(4, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(200, 10, 90)});
    indexed.fill(1);
    indexed.setPixel(2, 1, 0);
    ExpectRoundTrip(indexed);
}

TEST(PngEncoderTest, RefusesANullImage) {
    QByteArray png("left over");
    std::string error;
    EXPECT_FALSE(PngEncoder::Encode(QImage(), png, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(png.isEmpty());
}

} // namespace
} // namespace zelvin
