/*
 * Sends scroll codes to a laid-out scroller and checks the visible range, the scroll position and
 * the status texts that follow from them. With a 1000 by 600 window the ranges add up to an area
 * of 2500 by 2500. Layout has to come first, and the two tables then replay short code sequences,
 * each on a fresh scroller. Vertical positions count from the top while visible rows count from
 * the bottom, so the two run in opposite directions.
 */
#include "document/ViewScroller.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using C = ViewScroller::Code;

ViewScroller LaidOut(int w = 1000, int h = 600) {
    ViewScroller s;
    s.Layout(w, h);
    return s;
}

TEST(ViewScrollerTest, FirstLayoutShowsTheLowerLeftCornerAndHappensOnce) {
    ViewScroller s;
    EXPECT_TRUE(s.layoutPending());
    EXPECT_TRUE(s.Layout(1000, 600));
    // A second layout is refused and leaves the first size in force, hence the width of 1000
    // below.
    EXPECT_FALSE(s.Layout(800, 400));
    EXPECT_EQ(s.clientWidth(), 1000);
    // The maximum is the area less the window: 2500 - 1000 = 1500 across and 2500 - 600 = 1900 up.
    EXPECT_EQ(s.hScrollMax(), 1500);
    EXPECT_EQ(s.vScrollMax(), 1900);
    EXPECT_EQ(s.visibleLeft(), 0);
    EXPECT_EQ(s.visibleRight(), 1000);
    EXPECT_EQ(s.visibleBottom(), 0);
    EXPECT_EQ(s.visibleTop(), 600);
    EXPECT_EQ(s.hScrollPos(), 0);
    EXPECT_EQ(s.vScrollPos(), 1900);
    EXPECT_EQ(s.LowerLeftText(), "当前窗口左下角坐标：X=0 Y=0");
}

struct HCase {
    const char* name;
    // The thumb value counts only for the thumb codes; the other rows pass 0.
    std::vector<std::pair<int, int>> codes; // code, thumb
    int left, right, pos;
    bool repaint;
};

class HorizontalScroll : public ::testing::TestWithParam<HCase> {};

TEST_P(HorizontalScroll, MovesTheVisibleColumnsAndThePosition) {
    const HCase& c = GetParam();
    ViewScroller s = LaidOut();
    bool repaint = false;
    // Each step overwrites the result, so a row's repaint flag describes its last code only.
    for (auto [code, thumb] : c.codes)
        repaint = s.Horizontal(code, thumb);
    EXPECT_EQ(s.visibleLeft(), c.left);
    EXPECT_EQ(s.visibleRight(), c.right);
    EXPECT_EQ(s.hScrollPos(), c.pos);
    EXPECT_EQ(repaint, c.repaint);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, HorizontalScroll,
    ::testing::Values(
        HCase{"LineRight", {{C::LineDown, 0}}, 5, 1005, 5, false},
        HCase{"LineLeftAtStart", {{C::LineUp, 0}}, 0, 1000, 0, false},
        HCase{"PageRightThenLineLeft", {{C::PageDown, 0}, {C::LineUp, 0}}, 45, 1045, 45, false},
        HCase{"RightEnd", {{C::Bottom, 0}}, 1500, 2500, 1500, false},
        HCase{"PageRightAtEndStops", {{C::Bottom, 0}, {C::PageDown, 0}}, 1500, 2500, 1500, false},
        HCase{"LeftEnd", {{C::PageDown, 0}, {C::Top, 0}}, 0, 1000, 0, false},
        HCase{"Thumb", {{C::ThumbPosition, 300}}, 300, 1300, 300, true},
        HCase{"ThumbAfterPage", {{C::PageDown, 0}, {C::ThumbPosition, 20}}, 20, 1020, 20, true},
        HCase{"TrackingAndEndChangeNothing", {{C::ThumbTrack, 700}, {C::EndScroll, 0}}, 0, 1000, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Like the horizontal case but without a repaint flag, as the result of Vertical is not checked
// here.
struct VCase {
    const char* name;
    std::vector<std::pair<int, int>> codes;
    int bottom, top, pos;
};

class VerticalScroll : public ::testing::TestWithParam<VCase> {};

TEST_P(VerticalScroll, MovesTheVisibleRowsAndThePosition) {
    const VCase& c = GetParam();
    ViewScroller s = LaidOut();
    for (auto [code, thumb] : c.codes)
        s.Vertical(code, thumb);
    EXPECT_EQ(s.visibleBottom(), c.bottom);
    EXPECT_EQ(s.visibleTop(), c.top);
    EXPECT_EQ(s.vScrollPos(), c.pos);
}

// In each row bottom and position add up to 1900: a thumb at 1800 shows the rows from 100 to 700.
// A line moves by 5 and a page by 50, so a page up and a line down end at 45.
INSTANTIATE_TEST_SUITE_P(
    Codes, VerticalScroll,
    ::testing::Values(VCase{"LineUp", {{C::LineUp, 0}}, 5, 605, 1895},
                      VCase{"LineDownAtBottom", {{C::LineDown, 0}}, 0, 600, 1900},
                      VCase{"PageUpThenDown", {{C::PageUp, 0}, {C::LineDown, 0}}, 45, 645, 1855},
                      VCase{"Top", {{C::Top, 0}}, 1900, 2500, 0},
                      VCase{"LineUpAtTopStops", {{C::Top, 0}, {C::LineUp, 0}}, 1900, 2500, 0},
                      VCase{"Bottom", {{C::Top, 0}, {C::Bottom, 0}}, 0, 600, 1900},
                      VCase{"Thumb", {{C::ThumbPosition, 1800}}, 100, 700, 1800},
                      VCase{"Tracking", {{C::ThumbTrack, 10}}, 0, 600, 1900}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewScrollerTest, StatusTextsAreInMillimetres) {
    ViewScroller s = LaidOut();
    s.Horizontal(C::PageDown);
    s.Vertical(C::PageUp);
    EXPECT_EQ(s.LowerLeftText(), "当前窗口左下角坐标：X=100 Y=100");
    // One window unit is 2 mm. The page moved the left edge to 50, so the cursor at 30 reads (50 +
    // 30) * 2 = 160.
    EXPECT_EQ(s.CursorXText(30), "X = 160");
    // The cursor's y counts down from the top edge, now at 650: (650 - 100) * 2 = 1100.
    EXPECT_EQ(s.CursorYText(100), "Y = 1100");
}

} // namespace
} // namespace zelvin
