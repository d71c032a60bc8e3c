#include "analysis/SingleHarmonic.h"
#include "analysis/Analyses.h"
#include "analysis/ChartFrame.h"
#include "analysis/Fourier.h"
#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"
#include "platform/RecordingSurface.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace zelvin {
namespace {

// The command's analysis, drawing and reporting: 1 when it completed, 0 when the section
// could not be gridded.
int AnalyseAsTheCommandDoes(TempField& field, DrawingSurface& surface, int order, float amplitude,
                            float phase) {
    const ViewGeometry view{};
    return RunSingleHarmonicAnalysis(field, DesignSection::AsEntered(field.layerSet), order, amplitude, phase,
                                     SingleHarmonicOptions{}, &surface, &view)
                   .completed
               ? 1
               : 0;
}

// --- pure pieces ------------------------------------------------------------------------

TEST(HarmonicExtrema, FindsOneMaximumAndMinimumPerPeriod) {
    for (int n : {1, 2, 5}) {
        DaySamples v = HarmonicExcitation(n, 3.0f, 0.4f);
        ExtremumList mx, mn;
        FindExtrema(v, false, mx, mn);
        EXPECT_EQ(mx.count, n);
        EXPECT_EQ(mn.count, n);
        for (int i = 1; i < mx.stored(); ++i)
            EXPECT_LT(mx.entries[i - 1].sample, mx.entries[i].sample);
    }
}

TEST(HarmonicExtrema, ConstantExcitationCountsEverySampleButKeeps51) {
    DaySamples v = HarmonicExcitation(3, 0.0f, 0.0f);
    ExtremumList mx, mn;
    FindExtrema(v, false, mx, mn);
    EXPECT_EQ(mx.count, 288);
    EXPECT_EQ(mn.count, 288);
    EXPECT_EQ(mx.stored(), 51);
    EXPECT_EQ(mx.entries[50].sample, 50);
    ExtremumList smx, smn;
    FindExtrema(v, true, smx, smn);
    EXPECT_EQ(smx.count, 0);
    EXPECT_EQ(smn.count, 0);
}

TEST(HarmonicExtrema, WrapsAroundTheDay) {
    DaySamples v{};
    v[0] = 5; // only sample 0 is raised; its previous sample is 287
    v[288] = 5;
    ExtremumList mx, mn;
    FindExtrema(v, true, mx, mn);
    ASSERT_EQ(mx.count, 1);
    EXPECT_EQ(mx.entries[0].sample, 0);
}

ExtremumList ListOf(std::initializer_list<int> samples) {
    ExtremumList l;
    for (int s : samples)
        l.Add(s, 1.0f);
    return l;
}

struct LagCase {
    const char* name;
    int order;
    int excitationMax;
    std::vector<int> innerMax;
    bool known;
    int lag;
};

class HarmonicLagRule : public ::testing::TestWithParam<LagCase> {};

TEST_P(HarmonicLagRule, MeasuresToTheNextInnerMaximum) {
    const LagCase& c = GetParam();
    ExtremumList exc = ListOf({c.excitationMax});
    ExtremumList inner;
    for (int s : c.innerMax)
        inner.Add(s, 1.0f);
    int lag = -999;
    EXPECT_EQ(HarmonicLag(c.order, exc, inner, lag), c.known);
    if (c.known) {
        EXPECT_EQ(lag, c.lag);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, HarmonicLagRule,
                         ::testing::Values(LagCase{"Later", 1, 10, {50}, true, 40},
                                           LagCase{"SameSampleOrder1", 1, 50, {50}, true, 288},
                                           LagCase{"EarlierOrder1", 1, 60, {10}, true, 238},
                                           LagCase{"SameSampleOrder2", 2, 50, {50, 194}, true, 144},
                                           LagCase{"EarlierOrder3", 3, 70, {20, 116, 212}, true, 46},
                                           LagCase{"OnlyOneMaximumOrder2", 2, 50, {40}, false, 0},
                                           LagCase{"NoInnerMaximum", 1, 50, {}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HarmonicMessages, CountMessageHasTwoForms) {
    HarmonicResponse r;
    r.order = 2;
    for (ExtremumList* l :
         {&r.excitationMax, &r.excitationMin, &r.outerMax, &r.outerMin, &r.innerMax, &r.innerMin})
        *l = ListOf({10, 150});
    EvaluateHarmonicResponse(r);
    EXPECT_TRUE(r.countsAgree);
    EXPECT_EQ(HarmonicCountMessage(r),
              " 2 阶谐波：2 个极大值，2 个极小值\n 外壁面温度：2 个极大值，2 个极小值\n 内壁面温度：2 "
              "个极大值，2 个极小值");
    r.innerMin.Add(200, 0.5f);
    EvaluateHarmonicResponse(r);
    EXPECT_FALSE(r.countsAgree);
    EXPECT_EQ(HarmonicCountMessage(r),
              " 2 阶谐波：2 个极大值，2 个极小值\n 外壁面温度：2 个极大值，2 个极小值\n 内壁面温度：2 "
              "个极大值，3 个极小值 \n\n 这 7 个数理论上应该是相等的，可能是计算精度还不够 !!!");
}

TEST(HarmonicMessages, MissingFiguresShowDashes) {
    HarmonicResponse r;
    r.order = 1;
    r.amplitude = 2.5f;
    r.phase = 1.0f;
    r.excitationMax = ListOf({36});
    r.excitationMin = ListOf({180});
    EvaluateHarmonicResponse(r); // no inner-surface extrema at all
    EXPECT_FALSE(r.lagKnown);
    EXPECT_FALSE(r.attenuationKnown);
    const std::string m = HarmonicResultMessage(r);
    EXPECT_NE(m.find(" 内壁面温度最大值 =     -- 出现时刻 =   -- min\n"), std::string::npos) << m;
    EXPECT_NE(m.find(" 衰减倍数 =      --  延迟时间 =    -- min"), std::string::npos) << m;
    EXPECT_EQ(m.find("nan"), std::string::npos);

    r.innerMax.Add(100, 0.2f);
    r.innerMin.Add(200, 0.2f);
    EvaluateHarmonicResponse(r);
    EXPECT_TRUE(r.attenuationInfinite);
    EXPECT_NE(HarmonicResultMessage(r).find(" 衰减倍数 =       ∞  延迟时间 =   320 min"), std::string::npos);
}

TEST(HarmonicMessages, IntroAndMean) {
    EXPECT_EQ(HarmonicMeanMessage(35.5f), " 室外综合温度的平均值: A[0]= 35.500");
    EXPECT_EQ(HarmonicIntroMessage(3, 1.25f, -0.5f),
              " 室外综合温度的第 3 阶谐波:\n\n A[3]*cos(3*Pi/12*t-Fi[3])\n\n 振幅 "
              "A[3]=  1.250   延迟相位 Fi[3]= -0.500");
}

// --- with the solver -------------------------------------------------------------------

// A 240 mm brick wall under the default design day, computed.
std::unique_ptr<TempField> ComputedWall() {
    auto f = std::make_unique<TempField>();
    f->cityIndex = -1;
    RegenerateHourly(f->indoorAirHourly, 26.0f, 0.0f);
    RegenerateHourly(f->outdoorAirHourly, 40.0f, 5.0f);
    f->solarHourly.fill(0.0f);
    f->absorptance = 0.7f;
    f->innerCoefficient = 8.7f;
    f->outerCoefficient = 19.0f;
    const std::string name = "砖";
    f->AddLayer(MakeNewLayer(0, 240, 12, {name, 0.81f, 1800.0f, 1.05f, 10.63f}, 1), {0, 1, 0});
    f->CloseDay();
    NullSurface surface;
    RunContext context;
    context.surface = &surface;
    context.conditions = StoredConditions(*f);
    context.conditions->airConditionedRoom = true;
    context.conditions->verdictCityName = "示例";
    ScopedMessageRecorder quiet;
    EXPECT_EQ(f->RunTemperatureCalculation(DesignSection::AsEntered(f->layerSet), context), 1);
    EXPECT_EQ(f->fieldComputed, 1);
    return f;
}

void ExpectSameCalls(const RecordingSurface& a, const RecordingSurface& b) {
    ASSERT_EQ(a.calls().size(), b.calls().size());
    for (size_t i = 0; i < a.calls().size(); ++i) {
        const auto& x = a.calls()[i];
        const auto& y = b.calls()[i];
        ASSERT_TRUE(x.op == y.op && x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2 &&
                    x.text == y.text && x.pen == y.pen && x.brush == y.brush && x.rop == y.rop &&
                    x.textColour == y.textColour)
            << "call " << i << " " << x.text << " / " << y.text;
    }
}

class SingleHarmonicRun : public ::testing::Test {
  protected:
    void SetUp() override {
        field = ComputedWall();
        fourier = ComputeFourier(field->solAirSeries).coefficients;
    }
    std::unique_ptr<TempField> field;
    FourierCoefficients fourier;
    test::ScopedPauseRecorder pauses;
};

TEST_F(SingleHarmonicRun, FirstHarmonicReportsOneExtremumEachAndALagWithinADay) {
    ScopedMessageRecorder rec;
    RecordingSurface s;
    RunSingleHarmonicCommand(*field, DesignSection::AsEntered(field->layerSet), fourier, 1, s,
                             ViewGeometry{});
    ASSERT_EQ(rec.messages().size(), 3u);
    EXPECT_EQ(rec.messages()[0], HarmonicIntroMessage(1, fourier.A[1], fourier.Fi[1]));
    EXPECT_EQ(rec.messages()[1],
              " 1 阶谐波：1 个极大值，1 个极小值\n 外壁面温度：1 个极大值，1 个极小值\n 内壁面温度：1 "
              "个极大值，1 个极小值");

    HarmonicResponse r = ComputeSingleHarmonicResponse(*field, DesignSection::AsEntered(field->layerSet), 1,
                                                       fourier.A[1], fourier.Fi[1]);
    ASSERT_TRUE(r.completed);
    EXPECT_TRUE(r.countsAgree);
    ASSERT_TRUE(r.lagKnown);
    EXPECT_GE(r.lagMinutes, 5);
    EXPECT_LE(r.lagMinutes, 1440);
    EXPECT_TRUE(r.attenuationKnown);
    EXPECT_GT(r.attenuation, 1.0f);
    EXPECT_EQ(rec.messages()[2], HarmonicResultMessage(r));
    EXPECT_EQ(rec.messages().size(), 3u); // the figures alone report nothing

    // The chart and its lines.
    EXPECT_EQ(s.textAt(520, 25), "第 1 阶谐波：振幅、延迟相位、衰减倍数、延迟时间");
    EXPECT_EQ(s.textAt(470, 450), " 第 1 阶谐波温度：A[1]*cos(1*Pi/12*t-Fi[1])     ");
    EXPECT_EQ(s.textColourAt(470, 490), kBlue);
    EXPECT_EQ(s.textColourAt(470, 530), kGreen);
    char line[256];
    std::snprintf(line, sizeof line, "                        衰减倍数 = %7.2f  延迟时间 = %5.0f min",
                  r.attenuation, static_cast<float>(r.lagMinutes));
    EXPECT_EQ(s.textAt(470, 530), line);
    // Range -A..A: the top label is A.
    std::snprintf(line, sizeof line, " %5.2f", fourier.A[1]);
    EXPECT_EQ(s.textAt(420, 40), line);
}

TEST_F(SingleHarmonicRun, ShowsTheProgressOfTenDays) {
    ScopedMessageRecorder rec;
    RecordingSurface s;
    AnalyseAsTheCommandDoes(*field, s, 1, fourier.A[1], fourier.Fi[1]);
    auto texts = s.textsAt(100, 30);
    ASSERT_EQ(texts.size(), 480u);
    EXPECT_EQ(texts.front(), " 第 1 天 00 点  ");
    EXPECT_EQ(texts[1], " 第 1 天 00 点  ");
    EXPECT_EQ(texts.back(), " 第 10 天 23 点  ");
    int red = 0;
    for (const auto* t : s.texts())
        if (t->x1 == 100 && t->y1 == 30 && t->textColour == kRed)
            ++red;
    EXPECT_EQ(red, 240);
}

TEST_F(SingleHarmonicRun, LeavesTheStoredResultsAsTheyWere) {
    RecordingSurface before;
    DrawIndoorSideChart(*field, DesignSection::AsEntered(field->layerSet), before);
    const auto history = std::make_unique<decltype(field->fieldHistory)>(field->fieldHistory);
    const float hourlyMax = field->hourlyMax, hourlyMin = field->hourlyMin;
    const auto dailyHeat = field->dailyHeat;
    const auto stats = field->seriesStats;

    {
        ScopedMessageRecorder rec;
        RecordingSurface s;
        RunSingleHarmonicCommand(*field, DesignSection::AsEntered(field->layerSet), fourier, 2, s,
                                 ViewGeometry{});
        ASSERT_EQ(rec.messages().size(), 3u);
    }
    EXPECT_EQ(std::memcmp(history.get(), &field->fieldHistory, sizeof field->fieldHistory), 0);
    EXPECT_EQ(field->hourlyMax, hourlyMax);
    EXPECT_EQ(field->hourlyMin, hourlyMin);
    EXPECT_EQ(field->dailyHeat, dailyHeat);
    EXPECT_EQ(field->seriesStats, stats);
    EXPECT_EQ(field->fieldComputed, 1);

    RecordingSurface after;
    DrawIndoorSideChart(*field, DesignSection::AsEntered(field->layerSet), after);
    ExpectSameCalls(before, after);
}

TEST_F(SingleHarmonicRun, OrderZeroShowsOnlyTheMean) {
    ScopedMessageRecorder rec;
    RecordingSurface s;
    RunSingleHarmonicCommand(*field, DesignSection::AsEntered(field->layerSet), fourier, 0, s,
                             ViewGeometry{});
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0], HarmonicMeanMessage(fourier.A[0]));
    EXPECT_TRUE(s.calls().empty());
}

TEST_F(SingleHarmonicRun, ZeroAmplitudeDrawsARangeOfOneKelvinAndNoNumbersOutOfNothing) {
    ScopedMessageRecorder rec;
    RecordingSurface s;
    EXPECT_EQ(AnalyseAsTheCommandDoes(*field, s, 4, 0.0f, 0.0f), 1);
    ASSERT_EQ(rec.messages().size(), 2u);
    // Every excitation sample is both a maximum and a minimum: counted, kept up to 51.
    EXPECT_NE(rec.messages()[0].find("4 阶谐波：288 个极大值，288 个极小值"), std::string::npos)
        << rec.messages()[0];
    for (const auto& m : rec.messages()) {
        EXPECT_EQ(m.find("nan"), std::string::npos) << m;
        EXPECT_EQ(m.find("inf"), std::string::npos) << m;
    }
    EXPECT_EQ(s.textAt(420, 220), "  0.00");
    EXPECT_EQ(s.textAt(420, 40), "  0.50");
    EXPECT_EQ(s.textAt(420, 400), " -0.50");
    for (const auto* t : s.texts()) {
        EXPECT_EQ(t->text.find("nan"), std::string::npos) << t->text;
        EXPECT_EQ(t->text.find("inf"), std::string::npos) << t->text;
    }
}

TEST_F(SingleHarmonicRun, SlowDrawPausesForProfilesAndChart) {
    field->slowDraw = true;
    ScopedMessageRecorder rec;
    NullSurface s;
    AnalyseAsTheCommandDoes(*field, s, 1, fourier.A[1], fourier.Fi[1]);
    int profile = 0, chart = 0;
    for (int ms : pauses.pauses()) {
        if (ms == 30)
            ++profile;
        else if (ms == 50)
            ++chart;
    }
    EXPECT_EQ(profile, 480);
    EXPECT_EQ(chart, 288);
}

TEST_F(SingleHarmonicRun, FiguresAloneDrawNothingAndDoNotPause) {
    field->slowDraw = true;
    ScopedMessageRecorder rec;
    HarmonicResponse r = ComputeSingleHarmonicResponse(*field, DesignSection::AsEntered(field->layerSet), 1,
                                                       fourier.A[1], fourier.Fi[1]);
    EXPECT_TRUE(r.completed);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_TRUE(pauses.pauses().empty());
}

TEST_F(SingleHarmonicRun, RefusesASectionThatCannotBeGridded) {
    field->layerSet.layers[0].divisions = 0;
    const auto history = std::make_unique<decltype(field->fieldHistory)>(field->fieldHistory);
    ScopedMessageRecorder rec;
    RecordingSurface s;
    EXPECT_EQ(AnalyseAsTheCommandDoes(*field, s, 1, fourier.A[1], fourier.Fi[1]), 0);
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(std::memcmp(history.get(), &field->fieldHistory, sizeof field->fieldHistory), 0);
}

} // namespace
} // namespace zelvin
