#include "qt/QPainterSurface.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>

namespace zelvin {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

class QPainterSurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::QtTestApp();
        image = QImage(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
    }

    QRgb at(int x, int y) const { return image.pixel(x, y); }
    bool isWhite(int x, int y) const { return at(x, y) == kWhite; }

    // Columns (or rows) of a pixel row (column) that are not white.
    std::string rowMask(int y, int x0, int x1) const {
        std::string s;
        for (int x = x0; x <= x1; ++x)
            s += isWhite(x, y) ? '.' : '#';
        return s;
    }
    std::string columnMask(int x, int y0, int y1) const {
        std::string s;
        for (int y = y0; y <= y1; ++y)
            s += isWhite(x, y) ? '.' : '#';
        return s;
    }

    QImage image;
};

TEST_F(QPainterSurfaceTest, RectangleLeavesOutRightAndBottomEdge) {
    {
        QPainterSurface s(&image);
        s.SelectObject(Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)});
        s.SelectObject(Brush::MakeSolid(Rgb(255, 0, 0)));
        s.Rectangle(10, 20, 15, 24);
    }
    // Outline on columns 10..14 and rows 20..23; the fill inside it.
    EXPECT_EQ(rowMask(20, 8, 16), "..#####..");
    EXPECT_EQ(rowMask(23, 8, 16), "..#####..");
    EXPECT_EQ(rowMask(24, 8, 16), ".........");
    EXPECT_EQ(columnMask(10, 18, 25), "..####..");
    EXPECT_EQ(columnMask(14, 18, 25), "..####..");
    EXPECT_EQ(columnMask(15, 18, 25), "........");
    EXPECT_EQ(at(10, 20), qRgb(0, 0, 0));
    EXPECT_EQ(at(12, 22), qRgb(255, 0, 0));
    EXPECT_EQ(at(13, 21), qRgb(255, 0, 0));
}

TEST_F(QPainterSurfaceTest, RectangleWithNullPenFillsOnePixelLess) {
    {
        QPainterSurface s(&image);
        s.SelectObject(Pen{PenStyle::Null, 1, Rgb(0, 0, 0)});
        s.SelectObject(Brush::MakeSolid(Rgb(0, 0, 255)));
        s.Rectangle(10, 10, 15, 14);
    }
    EXPECT_EQ(rowMask(10, 9, 15), ".####..");
    EXPECT_EQ(columnMask(10, 9, 14), ".###..");
    EXPECT_EQ(at(10, 10), qRgb(0, 0, 255));
}

TEST_F(QPainterSurfaceTest, InsideFramePenStaysInsideTheFigure) {
    {
        QPainterSurface s(&image);
        s.SelectObject(Pen{PenStyle::InsideFrame, 3, Rgb(0, 0, 0)});
        s.SelectObject(Brush::MakeSolid(Rgb(255, 255, 255)));
        s.Rectangle(10, 10, 20, 20);
    }
    EXPECT_EQ(rowMask(15, 9, 20), ".###....###.");
    EXPECT_EQ(columnMask(15, 9, 20), ".###....###.");
}

TEST_F(QPainterSurfaceTest, LineToLeavesOutItsEndPointAndMovesThePosition) {
    {
        QPainterSurface s(&image);
        s.MoveTo(5, 5);
        s.LineTo(10, 5);
        EXPECT_EQ(s.currentPosition(), QPoint(10, 5));
        s.LineTo(10, 9);
        s.MoveTo(30, 30);
        s.LineTo(30, 30); // nothing: a line to where it starts has no pixels
    }
    EXPECT_EQ(rowMask(5, 4, 11), ".######.");    // 5..10: 5..9 from the first, 10 from the second
    EXPECT_EQ(columnMask(10, 4, 10), ".####.."); // 5..8: the end point (10,9) is left out
    EXPECT_TRUE(isWhite(30, 30));
}

TEST_F(QPainterSurfaceTest, DiagonalLineLeavesOutItsEndPoint) {
    {
        QPainterSurface s(&image);
        s.MoveTo(0, 0);
        s.LineTo(8, 8);
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(isWhite(i, i)) << i;
    EXPECT_TRUE(isWhite(8, 8));
}

TEST_F(QPainterSurfaceTest, ColoursAreBlueGreenRedInMemory) {
    {
        QPainterSurface s(&image);
        s.SelectObject(Pen{PenStyle::Solid, 1, 0x00FF8040}); // red 0x40, green 0x80, blue 0xFF
        s.MoveTo(0, 0);
        s.LineTo(5, 0);
    }
    EXPECT_EQ(at(2, 0), qRgb(0x40, 0x80, 0xFF));
    EXPECT_EQ(ToQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
}

struct HatchCase {
    HatchStyle hatch;
    // Expected shape of the hatch lines: each step of a line goes (dx, dy) per row.
    const char* name;
};

// Pixels of a hatch brush over a large area; the lines of each hatch are checked by the
// neighbours of an inked pixel.
class HatchTest : public QPainterSurfaceTest, public ::testing::WithParamInterface<HatchCase> {};

TEST_P(HatchTest, HatchesDrawTheirLinesOverOpaqueWhite) {
    image.fill(qRgb(0, 255, 0)); // the background must be painted white, not left as it was
    const HatchStyle hatch = GetParam().hatch;
    {
        QPainterSurface s(&image);
        s.SelectObject(Pen{PenStyle::Null, 1, 0});
        s.SelectObject(Brush::MakeHatch(hatch, Rgb(0, 0, 255)));
        s.Rectangle(0, 0, 65, 65);
    }
    int inked = 0, white = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (at(x, y) == qRgb(0, 0, 255))
                ++inked;
            else if (at(x, y) == kWhite)
                ++white;
        }
    EXPECT_EQ(inked + white, 64 * 64) << "only hatch colour and white";
    ASSERT_GT(inked, 0);

    // Find an inked pixel away from the edges and look at which way its line runs.
    int px = -1, py = -1;
    for (int y = 16; y < 48 && px < 0; ++y)
        for (int x = 16; x < 48; ++x)
            if (at(x, y) == qRgb(0, 0, 255)) {
                px = x;
                py = y;
                break;
            }
    ASSERT_GE(px, 0);
    auto ink = [&](int dx, int dy) { return at(px + dx, py + dy) == qRgb(0, 0, 255); };
    // Walk along the line a few pixels in both directions.
    auto runs = [&](int dx, int dy) {
        for (int k = 1; k <= 4; ++k)
            if (!ink(dx * k, dy * k) || !ink(-dx * k, -dy * k))
                return false;
        return true;
    };
    switch (hatch) {
    case HatchStyle::Horizontal:
        EXPECT_TRUE(runs(1, 0));
        EXPECT_FALSE(runs(0, 1));
        break;
    case HatchStyle::Vertical:
        EXPECT_TRUE(runs(0, 1));
        EXPECT_FALSE(runs(1, 0));
        break;
    case HatchStyle::ForwardDiagonal: // top left to bottom right
        EXPECT_TRUE(runs(1, 1));
        EXPECT_FALSE(runs(1, -1));
        break;
    case HatchStyle::BackwardDiagonal: // bottom left to top right
        EXPECT_TRUE(runs(1, -1));
        EXPECT_FALSE(runs(1, 1));
        break;
    case HatchStyle::Cross:
    case HatchStyle::DiagonalCross: {
        // Both line directions of the cross occur in the pattern.
        const int dx1 = 1, dy1 = hatch == HatchStyle::Cross ? 0 : 1;
        const int dx2 = hatch == HatchStyle::Cross ? 0 : 1, dy2 = hatch == HatchStyle::Cross ? 1 : -1;
        bool first = false, second = false;
        for (int y = 16; y < 48; ++y)
            for (int x = 16; x < 48; ++x) {
                px = x;
                py = y;
                if (!ink(0, 0))
                    continue;
                first = first || runs(dx1, dy1);
                second = second || runs(dx2, dy2);
            }
        EXPECT_TRUE(first);
        EXPECT_TRUE(second);
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(AllHatches, HatchTest,
                         ::testing::Values(HatchCase{HatchStyle::Horizontal, "Horizontal"},
                                           HatchCase{HatchStyle::Vertical, "Vertical"},
                                           HatchCase{HatchStyle::ForwardDiagonal, "ForwardDiagonal"},
                                           HatchCase{HatchStyle::BackwardDiagonal, "BackwardDiagonal"},
                                           HatchCase{HatchStyle::Cross, "Cross"},
                                           HatchCase{HatchStyle::DiagonalCross, "DiagonalCross"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QPainterSurfaceTest, WhiteRasterOpDrawsEverythingWhite) {
    image.fill(Qt::black);
    {
        QPainterSurface s(&image);
        s.SelectObject(Pen{PenStyle::Solid, 1, Rgb(255, 0, 0)});
        s.SelectObject(Brush::MakeHatch(HatchStyle::Cross, Rgb(0, 0, 255)));
        EXPECT_EQ(s.SetROP2(RasterOp::White), RasterOp::CopyPen);
        s.Rectangle(10, 10, 30, 30);
        s.MoveTo(0, 40);
        s.LineTo(50, 40);
        EXPECT_EQ(s.SetROP2(RasterOp::CopyPen), RasterOp::White);
        s.MoveTo(0, 50);
        s.LineTo(50, 50);
    }
    for (int y = 10; y < 30; ++y)
        EXPECT_EQ(rowMask(y, 10, 29), std::string(20, '.')) << y;
    EXPECT_TRUE(isWhite(9, 9) == false);
    EXPECT_TRUE(isWhite(30, 30) == false);
    EXPECT_EQ(rowMask(40, 0, 49), std::string(50, '.'));
    EXPECT_EQ(at(20, 50), qRgb(255, 0, 0));
}

TEST_F(QPainterSurfaceTest, PenStylesDrawTheirPatterns) {
    struct Case {
        PenStyle style;
        int width;
        bool gaps;
        bool anything;
    };
    const Case cases[] = {
        {PenStyle::Solid, 1, false, true},
        {PenStyle::Dash, 1, true, true},
        {PenStyle::Dot, 1, true, true},
        {PenStyle::DashDot, 1, true, true},
        {PenStyle::DashDotDot, 1, true, true},
        {PenStyle::Null, 1, false, false},
        {PenStyle::InsideFrame, 1, false, true},
        {PenStyle::Dash, 2, false, true}, // wide styled pens are solid
    };
    for (const Case& c : cases) {
        image.fill(Qt::white);
        {
            QPainterSurface s(&image);
            s.SelectObject(Pen{c.style, c.width, 0});
            s.MoveTo(2, 10);
            s.LineTo(62, 10);
        }
        const std::string row = rowMask(10, 2, 61);
        const auto style = static_cast<int>(c.style);
        EXPECT_EQ(row.find('#') != std::string::npos, c.anything) << style << " " << row;
        if (c.anything) {
            EXPECT_EQ(row.find('.') != std::string::npos, c.gaps) << style << " " << row;
        }
    }
}

TEST_F(QPainterSurfaceTest, DottedPenAlternatesShorterThanDashedPen) {
    auto longestRun = [&](PenStyle style) {
        image.fill(Qt::white);
        {
            QPainterSurface s(&image);
            s.SelectObject(Pen{style, 1, 0});
            s.MoveTo(0, 10);
            s.LineTo(64, 10);
        }
        const std::string row = rowMask(10, 0, 63);
        int best = 0, run = 0;
        for (char ch : row) {
            run = ch == '#' ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    EXPECT_LT(longestRun(PenStyle::Dot), longestRun(PenStyle::DashDot));
    EXPECT_LT(longestRun(PenStyle::DashDot), longestRun(PenStyle::Dash));
}

TEST_F(QPainterSurfaceTest, TextHasItsTopLeftAtThePointOverOpaqueWhite) {
    image = QImage(200, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QFontMetrics metrics(QPainterSurface::DefaultFont());
    const int width = metrics.horizontalAdvance(QString::fromUtf8("室 内 Tc"));
    {
        QPainterSurface s(&image);
        s.SetTextColor(Rgb(255, 0, 0));
        s.SetROP2(RasterOp::White); // does not apply to text
        s.TextOut(20, 10, "室 内 Tc");
    }
    // The box behind the text is white apart from the glyphs, which are red-ish.
    int white = 0, red = 0, other = 0;
    for (int y = 10; y < 10 + metrics.height(); ++y)
        for (int x = 20; x < 20 + width; ++x) {
            const QColor c(at(x, y));
            if (c == Qt::white)
                ++white;
            else if (c.red() > 200 && c.green() < c.red() && c.blue() < c.red())
                ++red;
            else
                ++other;
        }
    EXPECT_GT(white, red);
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0) << "nothing of the black underneath shows inside the box";
    // Outside the box nothing changed.
    EXPECT_EQ(at(19, 15), qRgb(0, 0, 0));
    EXPECT_EQ(at(20 + width, 15), qRgb(0, 0, 0));
    EXPECT_EQ(at(25, 9), qRgb(0, 0, 0));
    EXPECT_EQ(at(25, 10 + metrics.height()), qRgb(0, 0, 0));
}

TEST_F(QPainterSurfaceTest, DefaultFontIsACjkFaceThatFitsTheChartRows) {
    const QFont font = QPainterSurface::DefaultFont();
    const QFontMetrics metrics(font);
    EXPECT_LE(metrics.height(), 20);
    EXPECT_GE(metrics.height(), 16);
    EXPECT_TRUE(metrics.inFont(QChar(0x5BA4))) << "室";
    EXPECT_TRUE(QFontInfo(font).family().contains(QStringLiteral("CJK")))
        << QFontInfo(font).family().toStdString();
}

TEST_F(QPainterSurfaceTest, SelectObjectReturnsThePreviousObject) {
    QPainterSurface s(&image);
    const Pen red{PenStyle::Dot, 2, Rgb(255, 0, 0)};
    EXPECT_EQ(s.SelectObject(red), (Pen{PenStyle::Solid, 1, 0}));
    EXPECT_EQ(s.SelectObject(Pen{}), red);
    const Brush hatch = Brush::MakeHatch(HatchStyle::Cross, Rgb(1, 2, 3));
    EXPECT_EQ(s.SelectObject(hatch), Brush::MakeSolid(Rgb(255, 255, 255)));
    EXPECT_EQ(s.SelectObject(Brush{}), hatch);
    EXPECT_EQ(s.SetTextColor(Rgb(0, 0, 255)), 0u);
    EXPECT_EQ(s.SetTextColor(0), Rgb(0, 0, 255));
}

TEST_F(QPainterSurfaceTest, PresentCallsTheCallback) {
    QPainterSurface s(&image);
    s.Present(); // no callback: nothing happens
    int presented = 0;
    s.setPresentCallback([&] { ++presented; });
    s.Present();
    s.Present();
    EXPECT_EQ(presented, 2);
}

TEST_F(QPainterSurfaceTest, SurfaceOnAnActivePainterRestoresItsState) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::green, 5));
    {
        QPainterSurface s(painter);
        s.MoveTo(0, 0);
        s.LineTo(10, 0);
    }
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_EQ(painter.pen().width(), 5);
    painter.end();
    EXPECT_EQ(at(5, 0), qRgb(0, 0, 0));
}

} // namespace
} // namespace zelvin
