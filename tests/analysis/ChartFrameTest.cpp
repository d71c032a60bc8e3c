/*
 * Checks the analysis charts by drawing them on a RecordingSurface and searching the recorded
 * calls by position, pen and text. Curves start at x = 470 and advance 2 pixels per 5-minute
 * sample, so the 288 steps of a day end at x = 1046; values run from row 50 at the top to row 410
 * at the bottom, with the centre at 230. The tests pick lines out by these exact coordinates, so a
 * change to the layout has to be carried into them. Where a test replaces the heat flow, it runs
 * FillStatistics before drawing to keep the statistics in step.
 */
#include "analysis/ChartFrame.h"
#include "analysis/Analyses.h"
#include "platform/Format.h"
#include "platform/RecordingSurface.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zelvin {
namespace {

using test::DaySpec;
using test::MakeDay;
using Call = RecordingSurface::Call;

// Told apart by the end points alone: x1 is the right end and x2 the left, as in the curve
// segments.
std::vector<const Call*> HorizontalGridLines(const RecordingSurface& s) {
    std::vector<const Call*> out;
    for (const Call* c : s.lines())
        if (c->x2 == 470 && c->x1 == 1070 && c->y1 == c->y2)
            out.push_back(c);
    return out;
}

TEST(ChartFrame, DrawsTwentyFiveHorizontalLinesFifteenPixelsApart) {
    auto f = MakeDay();
    RecordingSurface s;
    DrawIndoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
    auto lines = HorizontalGridLines(s);
    ASSERT_EQ(lines.size(), 25u);
    std::set<int> rows;
    int grey = 0;
    for (const Call* c : lines) {
        rows.insert(c->y1);
        if (c->pen == kChartGreyPen)
            ++grey;
        else
            EXPECT_EQ(c->pen, kChartRedPen);
    }
    EXPECT_EQ(grey, 24);
    // Rows 50 to 410 in steps of 15 make 25 values, so with 25 lines counted above, equal sets
    // also rule out two lines on one row.
    std::set<int> expected;
    for (int y = 50; y <= 410; y += 15)
        expected.insert(y);
    EXPECT_EQ(rows, expected);
}

TEST(ChartFrame, TopAndBottomLabelsAreThePlottedExtremes) {
    auto f = MakeDay();
    // Both curves share the temperature axis, so the extremes are taken over the two together:
    // with the default day the top, 27.80, comes from the surface and the bottom, 26.00, from the
    // constant indoor air.
    float hi = -1e9f, lo = 1e9f;
    for (int k = 0; k < 288; ++k) {
        for (float v : {f->indoorAirSeries[k], f->fieldHistory[k][0]}) {
            hi = std::max(hi, v);
            lo = std::min(lo, v);
        }
    }
    RecordingSurface s;
    DrawIndoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
    // Labels are placed 10 pixels above their grid row: 40 for row 50, 220 for 230 and 400 for
    // 410.
    EXPECT_EQ(s.textAt(420, 40), Format(" %5.2f", hi));
    EXPECT_EQ(s.textAt(420, 400), Format(" %5.2f", lo));
    EXPECT_EQ(s.textAt(420, 220), Format(" %5.2f", (hi + lo) * 0.5f));
    // The heat-flow axis on the right, from the inner heat flow.
    float qhi = *std::max_element(f->innerFlowSeries.begin(), f->innerFlowSeries.end() - 1);
    float qlo = *std::min_element(f->innerFlowSeries.begin(), f->innerFlowSeries.end() - 1);
    EXPECT_EQ(s.textAt(1070, 40), Format(" %5.2f", qhi));
    EXPECT_EQ(s.textAt(1070, 400), Format(" %5.2f", qlo));
}

TEST(ChartFrame, ClearsFirstAndDrawsTheHourAxisAndUnits) {
    auto f = MakeDay();
    RecordingSurface s;
    DrawIndoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
    // The white rectangle has to be the first call, since it would paint over whatever was drawn
    // before it.
    const Call& first = s.calls().front();
    ASSERT_EQ(first.op, RecordingSurface::Op::Rectangle);
    EXPECT_EQ(std::tie(first.x1, first.y1, first.x2, first.y2), std::make_tuple(420, 10, 1500, 630));
    EXPECT_EQ(first.pen, kChartWhitePen);
    EXPECT_EQ(first.brush, kChartWhiteBrush);
    EXPECT_EQ(first.rop, RasterOp::CopyPen);

    // An hour is 12 samples of 2 pixels, hence the spacing of 24. The lines end at 413, 3 pixels
    // below the bottom grid row, and hours 0 to 24 need 25 of them.
    int verticals = 0;
    for (const Call* c : s.lines())
        if (c->y2 == 413 && c->y1 == 50 && c->x1 == c->x2) {
            EXPECT_EQ((c->x1 - 470) % 24, 0);
            ++verticals;
        }
    EXPECT_EQ(verticals, 25);
    // Hour labels start 10 pixels left of their line: 460 for x = 470 and 1036 for x = 1046.
    EXPECT_EQ(s.textAt(460, 417), "  0");
    EXPECT_EQ(s.textAt(1036, 417), " 24");
    EXPECT_EQ(s.textAt(440, 15), " ℃ ");
    EXPECT_EQ(s.textAt(1070, 15), " W/(m*m)");
    EXPECT_EQ(s.textColourAt(1070, 15), kRed);
    EXPECT_EQ(s.textAt(520, 25), "室内空气温度、内壁面温度、内壁面热流");
    EXPECT_EQ(s.textColourAt(520, 25), kBlack);
}

TEST(ChartFrame, EveryCurveClosesAtX1046AtItsFirstSampleHeight) {
    auto f = MakeDay();
    RecordingSurface s;
    DrawOutdoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
    // The pens in the order in which the closing segments are expected.
    const Pen pens[] = {kChartBluePen, kChartBlackPen, kChartGreenPen, kChartRedPen};
    std::vector<const Call*> closing;
    // Grey is left out because the grid line of hour 24 stands at x = 1046 too.
    for (const Call* c : s.lines())
        if (c->x1 == 1046 && c->pen != kChartGreyPen)
            closing.push_back(c);
    ASSERT_EQ(closing.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(closing[i]->pen, pens[i]);
        // The closing segment starts from the last distinct sample, number 287, at x = 1044.
        EXPECT_EQ(closing[i]->x2, 470 + 2 * 287);
        // The curve's first point: its zero-length segment at x = 470.
        const Call* start = nullptr;
        // Requiring equal heights as well keeps a vertical line at x = 470 from being taken for
        // the starting point.
        for (const Call* c : s.lines())
            if (c->pen == pens[i] && c->x1 == 470 && c->x2 == 470 && c->y1 == c->y2) {
                start = c;
                break;
            }
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(closing[i]->y1, start->y1);
    }
}

TEST(ChartFrame, CurvesStepTwoPixelsPerSample) {
    auto f = MakeDay();
    RecordingSurface s;
    DrawIndoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
    int green = 0;
    for (const Call* c : s.lines())
        if (c->pen == kChartGreenPen) {
            // The first green segment has zero length and marks the starting point; the ones after
            // it span 2 pixels. The closing segment at 1046 is counted but not measured here.
            if (c->x1 != 1046) {
                EXPECT_EQ(c->x1 - c->x2, green == 0 ? 0 : 2);
            }
            ++green;
        }
    // One starting point, 287 steps between samples and one closing segment.
    EXPECT_EQ(green, 289);
}

struct ZeroLineCase {
    const char* name;
    float flowMean;
    float flowAmplitude;
    bool expected;
};

class ZeroLine : public ::testing::TestWithParam<ZeroLineCase> {};

TEST_P(ZeroLine, FollowsTheSignOfTheDaysFlow) {
    const ZeroLineCase& c = GetParam();
    auto f = MakeDay();
    // The index wraps at 288 so that the extra last sample equals the first, as in MakeDay.
    for (int k = 0; k < kSamplesPerDay; ++k)
        f->innerFlowSeries[k] = test::Wave{c.flowMean, c.flowAmplitude, 600}.at(k % 288);
    test::FillStatistics(*f);
    RecordingSurface s;
    DrawIndoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
    bool line = false;
    // The zero line reaches x = 1120, 50 pixels past the right end of the grid at 1070, which sets
    // it apart from the grid rows.
    for (const Call* c2 : s.lines())
        if (c2->x2 == 470 && c2->x1 == 1120)
            line = true;
    bool text = false;
    for (const Call* t : s.texts())
        if (t->x1 == 1120 && t->text == " 0  W/(m*m)")
            text = true;
    EXPECT_EQ(line, c.expected);
    EXPECT_EQ(text, c.expected);
}

// The line needs flow on both sides of zero: 2 with amplitude 10 runs from -8 to 12 and gets one,
// while 10 with amplitude 10 runs from 0 to 20 and gets none.
INSTANTIATE_TEST_SUITE_P(Rule, ZeroLine,
                         ::testing::Values(ZeroLineCase{"ChangesSign", 2, 10, true},
                                           ZeroLineCase{"AlwaysPositive", 20, 10, false},
                                           ZeroLineCase{"TouchesZeroOnly", 10, 10, false},
                                           ZeroLineCase{"AlwaysNegative", -20, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChartFrame, ZeroLineSitsAtTheZeroRowOfTheFlowScale) {
    auto f = MakeDay();
    for (int k = 0; k < kSamplesPerDay; ++k)
        f->innerFlowSeries[k] = test::Wave{0, 12, 600}.at(k % 288);
    test::FillStatistics(*f);
    RecordingSurface s;
    DrawIndoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
    float qhi = *std::max_element(f->innerFlowSeries.begin(), f->innerFlowSeries.end() - 1);
    float qlo = *std::min_element(f->innerFlowSeries.begin(), f->innerFlowSeries.end() - 1);
    // The flow runs from -12 to 12, so zero falls on the centre row 230 and the label is looked
    // for at 220.
    int y0 = ChartY(ScaleFromRange(qhi, qlo), 0.0f);
    EXPECT_EQ(s.textAt(1120, y0 - 10), " 0  W/(m*m)");
}

TEST(ChartFrame, EqualValuesDrawLevelLinesAtTheCentre) {
    DaySpec d;
    d.indoor = {26, 0, 0};
    d.inner = {26, 0, 0};
    auto f = MakeDay(d);
    for (auto& q : f->innerFlowSeries)
        q = 0;
    test::FillStatistics(*f);
    RecordingSurface s;
    DrawIndoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
    // The red pen also draws one horizontal grid line, so this check holds that line to the centre
    // row as well.
    for (const Call* c : s.lines())
        if (c->pen == kChartBluePen || c->pen == kChartGreenPen || c->pen == kChartRedPen) {
            EXPECT_TRUE(c->y1 == 230 && c->y2 == 230) << c->x1 << "," << c->y1;
        }
    // Unit of 1 K and 1 W/m2: the labels step by one unit every 30 pixels.
    EXPECT_EQ(s.textAt(420, 220), " 26.00");
    EXPECT_EQ(s.textAt(420, 40), " 32.00");
    EXPECT_EQ(s.textAt(420, 400), " 20.00");
    EXPECT_EQ(s.textAt(1070, 40), "  6.00");
    // A scale that divided by the zero range would bring nan or inf into the labels.
    for (const Call* t : s.texts()) {
        EXPECT_EQ(t->text.find("nan"), std::string::npos) << t->text;
        EXPECT_EQ(t->text.find("inf"), std::string::npos) << t->text;
    }
}

TEST(ChartFrame, SlowDrawPausesFiftyMillisecondsPerStep) {
    auto f = MakeDay();
    for (bool slow : {false, true}) {
        f->slowDraw = slow;
        // Created anew in each pass, so the pauses of one drawing are not counted with the
        // other's.
        test::ScopedPauseRecorder pauses;
        RecordingSurface s;
        DrawOutdoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
        if (slow) {
            // The four curves of this chart share the pauses: there is one per time step of the
            // day, not one per curve segment.
            ASSERT_EQ(pauses.pauses().size(), 288u);
            EXPECT_TRUE(
                std::all_of(pauses.pauses().begin(), pauses.pauses().end(), [](int ms) { return ms == 50; }));
        } else {
            EXPECT_TRUE(pauses.pauses().empty());
        }
    }
}

TEST(ChartFrame, ReselectsThePenAndBrushInForceBefore) {
    auto f = MakeDay();
    RecordingSurface s;
    // An unusual pen and brush, so that finding them selected afterwards cannot come from the
    // chart's own drawing tools.
    const Pen before{PenStyle::Dash, 3, Rgb(1, 2, 3)};
    const Brush brushBefore = Brush::MakeHatch(HatchStyle::Cross, Rgb(4, 5, 6));
    s.SelectObject(before);
    s.SelectObject(brushBefore);
    DrawTwoWayWaveChart(*f, DesignSection::AsEntered(f->layerSet), s);
    EXPECT_EQ(s.currentPen(), before);
    EXPECT_EQ(s.currentBrush(), brushBefore);
}

TEST(ChartScaleTest, MapsExtremesToRows50And410) {
    // The range of 12 spreads over 360 pixels, 30 per degree, so 34 lies 6 degrees below the top,
    // at 50 + 180 = 230.
    ChartScale sc = ScaleFromRange(40, 28);
    EXPECT_EQ(ChartY(sc, 40), 50);
    EXPECT_EQ(ChartY(sc, 34), 230);
    EXPECT_EQ(ChartY(sc, 28), 410);
    // A zero range falls back to a unit of 1 and puts the value on the centre row.
    ChartScale flat = ScaleFromRange(5, 5);
    EXPECT_EQ(flat.unit, 1.0f);
    EXPECT_EQ(ChartY(flat, 5), 230);
}

} // namespace
} // namespace zelvin
