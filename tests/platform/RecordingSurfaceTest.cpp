#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

TEST(RecordingSurfaceTest, EachCallCarriesTheStateInForce) {
    RecordingSurface s;
    const Pen red{PenStyle::Solid, 2, Rgb(255, 0, 0)};
    const Brush hatch = Brush::MakeHatch(HatchStyle::Cross, Rgb(0, 0, 255));
    s.Rectangle(420, 10, 1500, 630); // defaults
    const Pen oldPen = s.SelectObject(red);
    const Brush oldBrush = s.SelectObject(hatch);
    s.SetROP2(RasterOp::White);
    s.MoveTo(470, 230);
    s.LineTo(1070, 230);
    s.SelectObject(oldPen);
    s.SelectObject(oldBrush);
    s.SetROP2(RasterOp::CopyPen);
    s.LineTo(1070, 250);

    ASSERT_EQ(s.calls().size(), 4u);
    const auto& first = s.calls()[0];
    EXPECT_EQ(first.op, RecordingSurface::Op::Rectangle);
    EXPECT_EQ((std::array{first.x1, first.y1, first.x2, first.y2}), (std::array{420, 10, 1500, 630}));
    EXPECT_EQ(first.pen, (Pen{PenStyle::Solid, 1, 0}));
    EXPECT_EQ(first.brush, Brush::MakeSolid(Rgb(255, 255, 255)));
    EXPECT_EQ(first.rop, RasterOp::CopyPen);

    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 2u);
    // A line records its end point and where it came from.
    EXPECT_EQ((std::array{lines[0]->x1, lines[0]->y1, lines[0]->x2, lines[0]->y2}),
              (std::array{1070, 230, 470, 230}));
    EXPECT_EQ(lines[0]->pen, red);
    EXPECT_EQ(lines[0]->brush, hatch);
    EXPECT_EQ(lines[0]->rop, RasterOp::White);
    EXPECT_EQ((std::array{lines[1]->x2, lines[1]->y2}), (std::array{1070, 230}));
    EXPECT_EQ(lines[1]->pen, oldPen);
    EXPECT_EQ(lines[1]->rop, RasterOp::CopyPen);
    EXPECT_EQ(s.rectangles().size(), 1u);
}

TEST(RecordingSurfaceTest, TextLookupFindsTheLastTextAtAPoint) {
    RecordingSurface s;
    EXPECT_FALSE(s.textAt(470, 440));
    EXPECT_FALSE(s.textColourAt(470, 440));
    s.SetTextColor(Rgb(255, 0, 0));
    s.TextOut(470, 440, "正在计算");
    EXPECT_EQ(s.SetTextColor(Rgb(255, 255, 255)), Rgb(255, 0, 0));
    s.TextOut(470, 440, "正在计算"); // erased by drawing it again in white
    s.TextOut(470, 460, "其它");

    EXPECT_EQ(s.textAt(470, 440), "正在计算");
    EXPECT_EQ(s.textColourAt(470, 440), Rgb(255, 255, 255));
    EXPECT_EQ(s.textsAt(470, 440), (std::vector<std::string>{"正在计算", "正在计算"}));
    EXPECT_FALSE(s.textAt(471, 440)) << "only the exact point";
    ASSERT_EQ(s.texts().size(), 3u);
    EXPECT_EQ(s.texts()[0]->textColour, Rgb(255, 0, 0));
    EXPECT_EQ(s.currentTextColour(), Rgb(255, 255, 255));
}

TEST(RecordingSurfaceTest, SelectReturnsThePreviousObjectAndPresentsAreCounted) {
    RecordingSurface s;
    const Pen grey{PenStyle::Solid, 1, Rgb(128, 128, 128)};
    EXPECT_EQ(s.SelectObject(grey), Pen{});
    EXPECT_EQ(s.SelectObject(Pen{}), grey);
    EXPECT_EQ(s.SetROP2(RasterOp::White), RasterOp::CopyPen);
    EXPECT_EQ(s.currentRop(), RasterOp::White);
    s.Present();
    s.Present();
    EXPECT_EQ(s.presentCount(), 2);
    s.clear();
    EXPECT_TRUE(s.calls().empty());
    EXPECT_EQ(s.currentRop(), RasterOp::White) << "clearing the record keeps the state";
}

} // namespace
} // namespace zelvin
