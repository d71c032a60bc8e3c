#include "analysis/Analyses.h"
#include "analysis/ChartFrame.h"
#include "platform/Format.h"
#include "platform/RecordingSurface.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zelvin {
namespace {

using test::DaySpec;
using test::MakeDay;
using ChartFn = void (*)(TempField&, const DesignSection&, DrawingSurface&);

constexpr Colour G = kGreen, B = kBlue, R = kRed, K = kBlack;

struct LinesCase {
    const char* name;
    ChartFn chart;
    bool indoorVaries;
    bool solAirVaries;
    bool outdoorVaries;
    std::vector<std::pair<int, Colour>> lines; // y and text colour of every line at x = 470
};

DaySpec SpecFor(const LinesCase& c) {
    DaySpec d;
    d.indoor = c.indoorVaries ? test::Wave{26, 2, 1380} : test::Wave{26, 0, 0};
    d.solAir = c.solAirVaries ? test::Wave{35, 10, 780} : test::Wave{30, 0, 0};
    d.outdoor = c.outdoorVaries ? test::Wave{32, 5, 900} : test::Wave{32, 0, 0};
    return d;
}

class ChartLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ChartLines, DrawsItsLinesInTheirColoursAndDropsTheConditionalOnes) {
    const LinesCase& c = GetParam();
    auto f = MakeDay(SpecFor(c));
    RecordingSurface s;
    c.chart(*f, DesignSection::AsEntered(f->layerSet), s);
    std::vector<std::pair<int, Colour>> drawn;
    for (const auto* t : s.texts())
        if (t->x1 == kChartTextX && t->y1 >= 440)
            drawn.emplace_back(t->y1, t->textColour);
    EXPECT_EQ(drawn, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, ChartLines,
    ::testing::Values(
        LinesCase{"IndoorSideIndoorConstant",
                  DrawIndoorSideChart,
                  false,
                  true,
                  true,
                  {{440, G}, {460, G}, {480, B}, {520, R}, {540, R}, {580, R}, {600, R}}},
        LinesCase{"IndoorSideIndoorVaries",
                  DrawIndoorSideChart,
                  true,
                  true,
                  true,
                  {{440, G}, {460, G}, {480, B}, {500, B}, {520, R}, {540, R}, {580, R}, {600, R}}},
        LinesCase{"OutdoorSideOutdoorVaries",
                  DrawOutdoorSideChart,
                  false,
                  true,
                  true,
                  {{440, B}, {460, B}, {480, G}, {500, G}, {520, K}, {540, K}, {560, R}, {580, R}, {600, R}}},
        LinesCase{"OutdoorSideOutdoorConstant",
                  DrawOutdoorSideChart,
                  false,
                  false,
                  false,
                  {{440, B}, {480, G}, {500, G}, {520, K}, {540, K}, {560, R}, {580, R}, {600, R}}},
        LinesCase{"Envelope",
                  DrawEnvelopeAttenuationChart,
                  false,
                  true,
                  true,
                  {{440, G}, {460, G}, {480, B}, {520, K}, {540, K}, {560, R}, {600, R}}},
        LinesCase{"EnvelopeSolAirConstant",
                  DrawEnvelopeAttenuationChart,
                  false,
                  false,
                  true,
                  {{440, G}, {460, G}, {480, B}, {520, K}, {600, K}}},
        LinesCase{"InnerSurface",
                  DrawInnerSurfaceAttenuationChart,
                  true,
                  false,
                  true,
                  {{440, G}, {460, G}, {480, B}, {500, B}, {520, K}, {580, R}, {600, R}}},
        LinesCase{"InnerSurfaceIndoorConstant",
                  DrawInnerSurfaceAttenuationChart,
                  false,
                  true,
                  true,
                  {{440, G}, {460, G}, {480, B}, {520, K}, {540, K}, {600, K}}},
        LinesCase{"TwoWay",
                  DrawTwoWayWaveChart,
                  true,
                  true,
                  true,
                  {{440, G}, {460, G}, {480, B}, {500, B}, {520, K}, {540, K}, {560, R}, {600, R}}},
        LinesCase{"TwoWaySolAirConstant",
                  DrawTwoWayWaveChart,
                  true,
                  false,
                  true,
                  {{440, G}, {460, G}, {480, B}, {500, B}, {520, K}, {560, R}, {600, R}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IndoorSideChart, WritesTheStatisticsOfTheDay) {
    auto f = MakeDay();
    f->inertiaD = 0;
    f->coefficientK = 0;
    RecordingSurface s;
    DrawIndoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
    EXPECT_EQ(s.textAt(470, 440),
              " 内壁面温度：最大 = 27.80  最小 = 26.20  平均 = 27.00( 27.00)  波幅 =  0.80 ");
    EXPECT_EQ(s.textAt(470, 460), " 内壁面温度最大值出现在 20:30  最小值出现在 08:30 ");
    EXPECT_EQ(s.textAt(470, 480),
              " 室  内温度：最大 = 26.00  最小 = 26.00  平均 = 26.00( 26.00)  波幅 =  0.00 ");
    EXPECT_EQ(s.textAt(470, 580),
              Format(" 放热系数  h =  8.70 W/(m*m*K)      24小时传热量  Q =%6.1f Wh/(m*m)  ",
                     static_cast<double>(f->dailyHeat[0])));
    EXPECT_EQ(s.textAt(470, 600), " 热惰性指标 D = 3.150    传热系数  K = 2.156 W/(m*m*K)");
    EXPECT_NEAR(f->inertiaD, 3.150f, 5e-4f);
    EXPECT_NEAR(f->coefficientK, 2.156f, 5e-4f);
}

TEST(OutdoorSideChart, WritesTheStatisticsOfTheDay) {
    auto f = MakeDay();
    RecordingSurface s;
    DrawOutdoorSideChart(*f, DesignSection::AsEntered(f->layerSet), s);
    EXPECT_EQ(s.textAt(470, 440),
              " 室外温度：最大 = 37.00  最小 = 27.00  平均 = 32.00( 32.00)  波幅 =  5.00 ");
    EXPECT_EQ(s.textAt(470, 460), " 室外温度最大值出现在 15:00  最小值出现在 03:00 ");
    EXPECT_EQ(s.textAt(470, 540), " 综合温度最大值出现在 13:00  最小值出现在 01:00 ");
    EXPECT_EQ(s.textAt(470, 600),
              Format(" 放热系数  h = 19.00 W/(m*m*K)      24小时传热量  Q =%6.1f Wh/(m*m)  ",
                     static_cast<double>(f->dailyHeat[1])));
    EXPECT_EQ(s.textAt(520, 25), "室外综合温度、室外空气温度、外壁面温度、外壁面热流");
}

TEST(AttenuationCharts, PrintLagAndFactor) {
    auto f = MakeDay();
    RecordingSurface s;
    DrawEnvelopeAttenuationChart(*f, DesignSection::AsEntered(f->layerSet), s);
    EXPECT_EQ(s.textAt(480, 25), "室外综合温度、室内温度、内壁面温度、围护结构衰减倍数、延迟时间");
    EXPECT_EQ(s.textAt(470, 460), " 内壁面温度最大值出现在 20:30  最小值出现在 08:30  ");
    EXPECT_EQ(s.textAt(470, 560), " 围护结构：延迟时间 07:30  衰减倍数  12.50 ");

    DaySpec both;
    both.indoor = {26, 2, 900};
    auto two = MakeDay(both);
    RecordingSurface s2;
    DrawTwoWayWaveChart(*two, DesignSection::AsEntered(two->layerSet), s2);
    EXPECT_EQ(s2.textAt(490, 25), "室外综合温度、内、外壁面温度、双向波下的衰减倍数、延迟时间");
    EXPECT_EQ(s2.textAt(470, 500), " 外壁面最大温度出现在 14:00  最小温度出现在 02:00 ");
    EXPECT_EQ(s2.textAt(470, 560), " 内壁面最高温度 = 27.80  延迟时间 07:30  衰减倍数  12.50 ");

    DaySpec indoorWave;
    indoorWave.indoor = {26, 2, 1380};
    indoorWave.solAir = {30, 0, 0};
    indoorWave.inner = {26.5f, 0.8f, 60};
    auto in = MakeDay(indoorWave);
    RecordingSurface s3;
    DrawInnerSurfaceAttenuationChart(*in, DesignSection::AsEntered(in->layerSet), s3);
    EXPECT_EQ(s3.textAt(490, 25), "室外综合温度、室内温度、内壁面温度、内表面衰减倍数、延迟时间");
    EXPECT_EQ(s3.textAt(470, 580), " 室内表面：延迟时间 02:00  衰减倍数   2.50 ");
}

TEST(AttenuationCharts, FlatInnerSurfaceShowsAnInfiniteFactorSixCharactersWide) {
    DaySpec d;
    d.inner = {27, 0, 0};
    auto f = MakeDay(d);
    RecordingSurface s;
    DrawEnvelopeAttenuationChart(*f, DesignSection::AsEntered(f->layerSet), s);
    auto line = s.textAt(470, 560);
    ASSERT_TRUE(line);
    EXPECT_NE(line->find("衰减倍数      ∞ "), std::string::npos) << *line;
    for (const auto* t : s.texts()) {
        EXPECT_EQ(t->text.find("nan"), std::string::npos);
        EXPECT_EQ(t->text.find("inf"), std::string::npos);
    }
}

} // namespace
} // namespace zelvin
