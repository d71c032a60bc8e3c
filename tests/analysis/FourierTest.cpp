#include "analysis/Fourier.h"
#include "analysis/Analyses.h"
#include "analysis/ChartFrame.h"
#include "platform/Messages.h"
#include "platform/RecordingSurface.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace zelvin {
namespace {

constexpr double kPi = 3.14159265358979;

DaySeries Cosine(float mean, float r, double phi, int order = 1) {
    DaySeries t{};
    for (int j = 0; j < kSamplesPerDay; ++j)
        t[j] = mean + r * static_cast<float>(std::cos(order * 2 * kPi * j / 288.0 - phi));
    t[288] = t[0];
    return t;
}

class PureCosine : public ::testing::TestWithParam<double> {};

TEST_P(PureCosine, GivesItsMeanAmplitudeAndPhase) {
    const double phi = GetParam();
    FourierAnalysis f = ComputeFourier(Cosine(30, 8, phi));
    const FourierCoefficients& c = f.coefficients;
    EXPECT_NEAR(c.a[0], 30, 1e-3);
    EXPECT_NEAR(c.A[0], 30, 1e-3);
    EXPECT_NEAR(c.A[1], 8, 1e-3);
    EXPECT_NEAR(c.Fi[1], phi, 1e-3);
    for (int k = 2; k <= 50; ++k)
        EXPECT_LT(c.A[k], 2e-3) << k;
    // The quadrant correction moved a phase with a negative cosine coefficient by pi.
    EXPECT_EQ(c.a[1] < 0, std::cos(phi) < 0);
}

INSTANTIATE_TEST_SUITE_P(Phases, PureCosine, ::testing::Values(-1.2, 0.0, 0.7, 1.5707963, 2.0, 3.1, 4.2));

TEST(Fourier, SecondHarmonicIsFoundAtItsOrder) {
    FourierAnalysis f = ComputeFourier(Cosine(20, 3, 1.0, 2));
    EXPECT_NEAR(f.coefficients.A[2], 3, 1e-3);
    EXPECT_NEAR(f.coefficients.Fi[2], 1.0, 1e-3);
    EXPECT_LT(f.coefficients.A[1], 1e-3);
}

TEST(Fourier, HarmonicWithoutCoefficientsGetsPhaseZero) {
    DaySeries t{}; // all zero: every coefficient exactly 0
    FourierAnalysis f = ComputeFourier(t);
    for (int k = 1; k <= 50; ++k) {
        EXPECT_EQ(f.coefficients.A[k], 0) << k;
        EXPECT_EQ(f.coefficients.Fi[k], 0) << k;
    }
    std::string m = FourierAmplitudePhaseMessage(f);
    EXPECT_EQ(m.find("nan"), std::string::npos);
    EXPECT_NE(m.find(" A[ 1]=0.000    Fi[ 1]=0.000      1阶谐波的最大误差:   0.00    0.00  "),
              std::string::npos)
        << m;
}

TEST(Fourier, SineGivesPhaseHalfPi) {
    DaySeries t{};
    for (int j = 0; j < kSamplesPerDay; ++j)
        t[j] = 30 + 5 * static_cast<float>(std::sin(2 * kPi * j / 288.0));
    t[288] = t[0];
    FourierAnalysis f = ComputeFourier(t);
    EXPECT_NEAR(f.coefficients.a[1], 0, 1e-3);
    EXPECT_GT(f.coefficients.b[1], 0);
    EXPECT_NEAR(f.coefficients.Fi[1], kPi / 2, 1e-3);
}

TEST(Fourier, ErrorsShrinkWithTheOrderAndAgreeInBothForms) {
    // A clipped daily wave: many harmonics.
    DaySeries t{};
    for (int j = 0; j < kSamplesPerDay; ++j)
        t[j] = 30 + std::max(0.0f, 15 * static_cast<float>(std::cos(2 * kPi * (j - 156) / 288.0)));
    t[288] = t[0];
    FourierAnalysis f = ComputeFourier(t);
    EXPECT_GT(f.cosineSineErrors.positive[1], 0.5f);
    EXPECT_LT(f.cosineSineErrors.positive[50], 0.1f);
    EXPECT_GT(f.cosineSineErrors.negative[50], -0.1f);
    for (int n = 1; n <= 50; ++n) {
        EXPECT_NEAR(f.cosineSineErrors.positive[n], f.amplitudePhaseErrors.positive[n], 1e-3) << n;
        EXPECT_NEAR(f.cosineSineErrors.negative[n], f.amplitudePhaseErrors.negative[n], 1e-3) << n;
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(FourierCommand, ShowsBothMessagesAndFillsTheCoefficients) {
    auto field = test::MakeDay();
    FourierCoefficients out;
    ScopedMessageRecorder rec;
    RunFourierCommand(*field, out);
    ASSERT_EQ(rec.messages().size(), 2u);
    const std::string head =
        " 室外综合温度的 Fourier 级数展开:\n (24小时周期，从 0 时刻起每5分钟一个采样点，共289个采样点)\n\n";
    const std::string& cs = rec.messages()[0];
    const std::string& ap = rec.messages()[1];
    EXPECT_EQ(cs.rfind(head + " 第 k 阶谐波: a[k]*cos(k*Pi/12*t)+b[k]*sin(k*Pi/12*t)\n\n", 0), 0u);
    EXPECT_EQ(ap.rfind(head + " 第 k 阶谐波: A[k]*cos(k*Pi/12*t-Fi[k])\n\n", 0), 0u);
    EXPECT_NE(cs.back(), '\n');

    FourierAnalysis f = ComputeFourier(field->solAirSeries);
    EXPECT_EQ(out.A, f.coefficients.A);
    auto csLines = Lines(cs);
    auto apLines = Lines(ap);
    ASSERT_EQ(csLines.size(), 5u + 18u);
    ASSERT_EQ(apLines.size(), 5u + 18u);
    const int orders[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 35, 40, 45, 50};
    for (int i = 0; i < 18; ++i) {
        const int k = orders[i];
        const auto& c = f.coefficients;
        char expect[256];
        if (k < 10)
            std::snprintf(expect, sizeof expect,
                          " a[ %d]=%-7.3f  b[ %d]=%-7.3f    %d阶谐波的最大误差:   %-6.2f  %-6.2f", k, c.a[k],
                          k, c.b[k], k, f.cosineSineErrors.positive[k], f.cosineSineErrors.negative[k]);
        else
            std::snprintf(expect, sizeof expect,
                          " a[%d]=%-7.3f  b[%d]=%-7.3f   %d阶谐波的最大误差:   %-6.2f  %-6.2f", k, c.a[k], k,
                          c.b[k], k, f.cosineSineErrors.positive[k], f.cosineSineErrors.negative[k]);
        EXPECT_EQ(csLines[5 + i], expect);
        if (k < 10)
            std::snprintf(expect, sizeof expect,
                          " A[ %d]=%-7.3f  Fi[ %d]=%-7.3f    %d阶谐波的最大误差:   %-6.2f  %-6.2f", k, c.A[k],
                          k, c.Fi[k], k, f.amplitudePhaseErrors.positive[k],
                          f.amplitudePhaseErrors.negative[k]);
        else
            std::snprintf(expect, sizeof expect,
                          " A[%d]=%-7.3f  Fi[%d]=%-7.3f   %d阶谐波的最大误差:   %-6.2f  %-6.2f", k, c.A[k], k,
                          c.Fi[k], k, f.amplitudePhaseErrors.positive[k], f.amplitudePhaseErrors.negative[k]);
        EXPECT_EQ(apLines[5 + i], expect);
    }
}

TEST(Approximation, OrderZeroIsTheMeanWithTheDeviationsOfTheMean) {
    DaySeries t = Cosine(30, 8, 0.5);
    FourierAnalysis f = ComputeFourier(t);
    Approximation a = ComputeApproximation(t, f.coefficients, 0);
    for (float v : a.values)
        EXPECT_EQ(v, f.coefficients.A[0]);
    float hi = *std::max_element(t.begin(), t.end());
    float lo = *std::min_element(t.begin(), t.end());
    EXPECT_FLOAT_EQ(a.positiveError, f.coefficients.A[0] - lo);
    EXPECT_FLOAT_EQ(a.negativeError, f.coefficients.A[0] - hi);
    EXPECT_EQ(t[a.positiveSample], lo);
    EXPECT_EQ(t[a.negativeSample], hi);
}

TEST(Approximation, OrderFiftyIsClose) {
    DaySeries t{};
    for (int j = 0; j < kSamplesPerDay; ++j)
        t[j] = 30 + std::max(0.0f, 15 * static_cast<float>(std::cos(2 * kPi * (j - 156) / 288.0)));
    t[288] = t[0];
    FourierAnalysis f = ComputeFourier(t);
    Approximation a = ComputeApproximation(t, f.coefficients, 50);
    EXPECT_LT(a.positiveError, 0.1f);
    EXPECT_GT(a.negativeError, -0.1f);
    EXPECT_FLOAT_EQ(a.positiveError, f.amplitudePhaseErrors.positive[50]);
    EXPECT_FLOAT_EQ(a.negativeError, f.amplitudePhaseErrors.negative[50]);
}

TEST(ApproximationCommand, ShowsTheMessageAndDrawsTheChart) {
    auto field = test::MakeDay();
    FourierAnalysis f = ComputeFourier(field->solAirSeries);
    ScopedMessageRecorder rec;
    RecordingSurface s;
    RunApproximationCommand(*field, f.coefficients, 3, s);
    Approximation a = ComputeApproximation(field->solAirSeries, f.coefficients, 3);
    ASSERT_EQ(rec.messages().size(), 1u);
    const DaySeries& t = field->solAirSeries;
    char expect[1024];
    std::snprintf(expect, sizeof expect,
                  " 室外综合温度的 %d 阶 Fourier 级数叠加近似\n "
                  "(原函数24小时周期，从0时刻起每5分钟一个采样点，共289个采样点)\n"
                  " 近似值与原函数最大正误差:   %-6.2f (第%d个采样点，原函数值=%6.2f 近似值=%6.2f)\n"
                  " 近似值与原函数最大负误差:   %-6.2f (第%d个采样点，原函数值=%6.2f 近似值=%6.2f)\n",
                  3, a.positiveError, a.positiveSample, t[a.positiveSample], a.values[a.positiveSample],
                  a.negativeError, a.negativeSample, t[a.negativeSample], a.values[a.negativeSample]);
    EXPECT_EQ(rec.messages()[0], expect);

    EXPECT_EQ(s.textAt(620, 25), "第 0 - 3 阶谐波叠加逼近");
    EXPECT_EQ(s.textAt(470, 460),
              " 综合温度：最大 = 45.00  最小 = 25.00  平均 = 35.00( 35.00)  波幅 = 10.00");
    EXPECT_EQ(s.textAt(470, 480), " 综合温度最大值出现在 13:00  最小值出现在 01:00");
    EXPECT_EQ(s.textColourAt(470, 480), kBlack);
    char line[256];
    std::snprintf(line, sizeof line, " 3 阶谐波叠加近似值与原函数最大正误差:   %6.2f 最大负误差:   %6.2f",
                  a.positiveError, a.negativeError);
    EXPECT_EQ(s.textAt(470, 510), line);
    EXPECT_EQ(s.textColourAt(470, 510), kBlue);
    std::snprintf(line, sizeof line, " 最大正误差出现在 %02d:%02d  最大负误差出现在 %02d:%02d",
                  5 * a.positiveSample / 60, 5 * a.positiveSample % 60, 5 * a.negativeSample / 60,
                  5 * a.negativeSample % 60);
    EXPECT_EQ(s.textAt(470, 530), line);
    // Both curves close at x = 1046: the approximation level at its sample 287.
    std::vector<const RecordingSurface::Call*> closing;
    for (const auto* c : s.lines())
        if (c->x1 == 1046 && c->pen != kChartGreyPen)
            closing.push_back(c);
    ASSERT_EQ(closing.size(), 2u);
    EXPECT_EQ(closing[0]->pen, kChartBluePen);
    EXPECT_EQ(closing[0]->y1, closing[0]->y2);
    EXPECT_EQ(closing[1]->pen, kChartBlackPen);
}

TEST(ApproximationCommand, ConstantSeriesShowsDashesWhereNoSampleDeviates) {
    DaySeries t{};
    t.fill(30);
    auto field = test::MakeDay();
    field->solAirSeries = t;
    test::FillStatistics(*field);
    FourierAnalysis f = ComputeFourier(t);
    ScopedMessageRecorder rec;
    RecordingSurface s;
    RunApproximationCommand(*field, f.coefficients, 0, s);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0],
              " 室外综合温度的 0 阶 Fourier 级数叠加近似\n "
              "(原函数24小时周期，从0时刻起每5分钟一个采样点，共289个采样点)\n"
              " 近似值与原函数最大正误差:   0.00   (第--个采样点，原函数值=    -- 近似值=    --)\n"
              " 近似值与原函数最大负误差:   0.00   (第--个采样点，原函数值=    -- 近似值=    --)\n");
    EXPECT_EQ(s.textAt(470, 530), " 最大正误差出现在 --  最大负误差出现在 --");
    // A zero range gets a unit of 1 K: both curves are level lines at the centre.
    EXPECT_EQ(s.textAt(420, 220), " 30.00");
    EXPECT_EQ(s.textAt(420, 40), " 36.00");
    for (const auto* c : s.lines())
        if (c->pen == kChartBluePen || c->pen == kChartBlackPen) {
            EXPECT_EQ(c->y1, 230);
        }
}

TEST(ApproximationCommand, RefusesAnOrderOutsideZeroToFifty) {
    auto field = test::MakeDay();
    FourierCoefficients c;
    ScopedMessageRecorder rec;
    RecordingSurface s;
    RunApproximationCommand(*field, c, 51, s);
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(s.calls().empty());
}

} // namespace
} // namespace zelvin
