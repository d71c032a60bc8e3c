#include "platform/TeeSurface.h"
#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

bool SameCall(const RecordingSurface::Call& a, const RecordingSurface::Call& b) {
    return a.op == b.op && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.text == b.text &&
           a.pen == b.pen && a.brush == b.brush && a.rop == b.rop && a.textColour == b.textColour;
}

// A drawing with every kind of call and state change, as a run draws its day.
void Draw(DrawingSurface& s) {
    s.Rectangle(10, 10, 200, 100);
    const Pen old = s.SelectObject(Pen{PenStyle::Dash, 2, Rgb(255, 0, 0)});
    s.SelectObject(Brush::MakeHatch(HatchStyle::Cross, Rgb(0, 0, 255)));
    const PixelPoint points[] = {{20, 20}, {40, 60}, {80, 30}};
    s.Polyline(points);
    s.SetTextColor(kRed);
    s.TextOut(100, 30, " 第 1 天 01 点  ");
    s.Present();
    s.SetROP2(RasterOp::White);
    s.TextOut(100, 30, " 第 1 天 01 点  ");
    s.SetROP2(RasterOp::CopyPen);
    s.SelectObject(old);
    s.MoveTo(5, 5);
    s.LineTo(9, 9);
}

TEST(TeeSurfaceTest, EveryTargetGetsTheSameCallsInTheSameState) {
    RecordingSurface a, b;
    int presents = 0;
    TeeSurface tee({&a, &b});
    tee.setPresentCallback([&] { ++presents; });
    Draw(tee);
    ASSERT_EQ(a.calls().size(), b.calls().size());
    for (std::size_t i = 0; i < a.calls().size(); ++i)
        EXPECT_TRUE(SameCall(a.calls()[i], b.calls()[i])) << i;
    // The present goes to the callback only: the view presents once, not once per target.
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(a.presentCount(), 0);
    // The old state handed back is the targets' own.
    EXPECT_EQ(tee.SelectObject(Pen{}), a.currentPen());
}

TEST(TeeSurfaceTest, AReplayDrawsTheRecordAgainCallForCall) {
    RecordingSurface record;
    Draw(record);
    RecordingSurface again;
    const Pen before{PenStyle::Solid, 3, Rgb(1, 2, 3)};
    again.SelectObject(before);
    record.Replay(again);
    std::vector<RecordingSurface::Call> drawn;
    for (const auto& c : record.calls())
        if (c.op != RecordingSurface::Op::Present)
            drawn.push_back(c);
    ASSERT_EQ(again.calls().size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_TRUE(SameCall(again.calls()[i], drawn[i])) << i;
    // The target's own state comes back after the replay.
    EXPECT_EQ(again.currentPen(), before);
    EXPECT_EQ(again.currentRop(), RasterOp::CopyPen);
}

// What a later call paints over goes; what shows through stays.
TEST(TeeSurfaceTest, DroppingTheHiddenKeepsWhatCanStillBeSeen) {
    RecordingSurface r;
    r.SelectObject(Brush::MakeHatch(HatchStyle::Cross, Rgb(255, 0, 0)));
    for (int day = 0; day < 3; ++day) {
        // Two layers side by side, a profile across them, an hour text drawn and erased.
        r.Rectangle(50, 150, 170, 650);
        r.Rectangle(170, 150, 300, 650);
        const PixelPoint profile[] = {{60, 400}, {165, 420}, {175, 430}, {290, 500}};
        r.Polyline(profile);
        r.TextOut(100, 30, "第 1 天");
    }
    r.MoveTo(10, 10);
    r.LineTo(400, 10); // outside every rectangle
    r.SelectObject(Brush{Brush::Kind::Null});
    r.Rectangle(0, 0, 1000, 1000); // an outline only covers nothing
    r.DropHidden();
    // The last day whole, the line outside, the empty frame; nothing of the first two days.
    ASSERT_EQ(r.rectangles().size(), 3u);
    EXPECT_EQ(r.lines().size(), 4u);
    EXPECT_EQ(r.texts().size(), 1u);
    EXPECT_EQ(r.lines().back()->y1, 10);
}

} // namespace
} // namespace zelvin
