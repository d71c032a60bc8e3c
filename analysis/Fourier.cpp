#include "analysis/Fourier.h"

#include "analysis/Analyses.h"
#include "analysis/ChartFrame.h"
#include "analysis/ChartText.h"
#include "platform/Format.h"
#include "platform/Messages.h"

#include <cmath>

namespace zelvin {

namespace {

// Constants of the expansion as the program holds them.
constexpr float kDelta = 0.021816617f;               // 2 pi / 288
constexpr double kDeltaDouble = 0.02181661690721759; // the same, for the partial sums
constexpr double kHalfStep = 0.010908308;            // pi / 288
constexpr double kInversePi = 0.31830989161357204;
constexpr float kInverseSamples = 0.0034722222f; // 1 / 288
constexpr double kPiDouble = 3.1415926;          // phase correction
constexpr double kTestAngleStep = 0.109083086;   // 10 pi / 288
constexpr float kHalfPi = 1.5707964f;            // arctan of an infinite ratio

// Largest deviations of running partial sums. term(k, j) is harmonic k at sample j; the sum
// for order N is a[0] + term(1, j) + ... + term(N, j), accumulated in that order, so each
// order's value equals the one summed from scratch.
template <typename Term> PartialSumErrors ErrorsOf(const DaySeries& series, float mean, Term term) {
    PartialSumErrors e;
    for (int j = 0; j < kSamplesPerDay; ++j) {
        float approx = mean;
        for (int k = 1; k <= kHarmonicCount; ++k) {
            approx += term(k, j);
            float d = approx - series[static_cast<size_t>(j)];
            if (d > e.positive[static_cast<size_t>(k)])
                e.positive[static_cast<size_t>(k)] = d;
            if (d < e.negative[static_cast<size_t>(k)])
                e.negative[static_cast<size_t>(k)] = d;
        }
    }
    return e;
}

// Order k of one row of the Fourier messages: one-digit orders take one more blank.
std::string FourierRow(const char* first, const char* second, int k, float x, float y, float ep, float en) {
    std::string fmt = Format(" %s[%2d]=%%-7.3f  %s[%2d]=%%-7.3f   %2d阶谐波的最大误差:   %%-6.2f  %%-6.2f",
                             first, k, second, k, k);
    return FormatText(fmt, {x, y, ep, en});
}

constexpr int kListedOrders[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 35, 40, 45, 50};

constexpr const char* kFourierHead =
    " 室外综合温度的 Fourier 级数展开:\n (24小时周期，从 0 时刻起每5分钟一个采样点，共289个采样点)\n\n";

} // namespace

FourierAnalysis ComputeFourier(const DaySeries& T) {
    FourierAnalysis out;
    FourierCoefficients& c = out.coefficients;

    float sum = 0;
    for (int j = 0; j < kSamplesPerDay - 1; ++j)
        sum += T[static_cast<size_t>(j)];
    c.a[0] = sum * kInverseSamples;
    c.A[0] = c.a[0];

    for (int k = 1; k <= kHarmonicCount; ++k) {
        float sa = 0;
        float sb = 0;
        for (int m = 1; m <= 575; m += 2) {
            const size_t j = static_cast<size_t>((m - 1) / 2);
            const double angle = static_cast<double>(k * m) * kHalfStep;
            const float mid = (T[j] + T[j + 1]) / 2;
            sa += static_cast<float>(std::cos(angle) * mid * kDelta);
            sb += static_cast<float>(std::sin(angle) * mid * kDelta);
        }
        const float a = static_cast<float>(kInversePi * sa);
        const float b = static_cast<float>(kInversePi * sb);
        c.a[static_cast<size_t>(k)] = a;
        c.b[static_cast<size_t>(k)] = b;

        const float amplitude = std::sqrt(a * a + b * b);
        float phase;
        if (a != 0)
            phase = static_cast<float>(std::atan(static_cast<double>(b / a)));
        else if (b > 0)
            phase = kHalfPi;
        else if (b < 0)
            phase = -kHalfPi;
        else
            phase = 0; // no harmonic of this order: its phase is undefined, show 0
        // Principal value of the arctangent; move to the other half turn where the test
        // angle shows the cosine form has the opposite sign.
        if (amplitude != 0) {
            const double theta = k * kTestAngleStep;
            const double num = b * std::sin(theta) + a * std::cos(theta);
            const double den = amplitude * std::cos(theta - phase);
            if (den != 0 && num / den < 0)
                phase = static_cast<float>(phase + kPiDouble);
        }
        c.A[static_cast<size_t>(k)] = amplitude;
        c.Fi[static_cast<size_t>(k)] = phase;
    }

    out.cosineSineErrors = ErrorsOf(T, c.a[0], [&](int k, int j) {
        const double angle = static_cast<double>(k * j) * kDeltaDouble;
        return static_cast<float>(c.b[static_cast<size_t>(k)] * std::sin(angle) +
                                  c.a[static_cast<size_t>(k)] * std::cos(angle));
    });
    out.amplitudePhaseErrors = ErrorsOf(T, c.a[0], [&](int k, int j) {
        const double angle = static_cast<double>(k * j) * kDeltaDouble - c.Fi[static_cast<size_t>(k)];
        return static_cast<float>(c.A[static_cast<size_t>(k)] * std::cos(angle));
    });
    return out;
}

namespace {

// One of the two Fourier messages: the head, the form's line, then one row per listed order.
std::string FourierMessage(const char* formLine, const char* first, const char* second,
                           const std::array<float, 51>& firstValues,
                           const std::array<float, 51>& secondValues, const PartialSumErrors& errors) {
    std::string text = kFourierHead;
    text += formLine;
    bool firstRow = true;
    for (int k : kListedOrders) {
        if (!firstRow)
            text += "\n";
        firstRow = false;
        const size_t i = static_cast<size_t>(k);
        text += FourierRow(first, second, k, firstValues[i], secondValues[i], errors.positive[i],
                           errors.negative[i]);
    }
    return text;
}

} // namespace

std::string FourierCosineSineMessage(const FourierAnalysis& f) {
    return FourierMessage(" 第 k 阶谐波: a[k]*cos(k*Pi/12*t)+b[k]*sin(k*Pi/12*t)\n\n", "a", "b",
                          f.coefficients.a, f.coefficients.b, f.cosineSineErrors);
}

std::string FourierAmplitudePhaseMessage(const FourierAnalysis& f) {
    return FourierMessage(" 第 k 阶谐波: A[k]*cos(k*Pi/12*t-Fi[k])\n\n", "A", "Fi", f.coefficients.A,
                          f.coefficients.Fi, f.amplitudePhaseErrors);
}

Approximation ComputeApproximation(const DaySeries& T, const FourierCoefficients& c, int order) {
    Approximation out;
    out.order = order < 0 ? 0 : (order > kHarmonicCount ? kHarmonicCount : order);
    for (int j = 0; j < kSamplesPerDay; ++j) {
        float approx = c.A[0];
        for (int k = 1; k <= out.order; ++k) {
            const double angle = static_cast<double>(k * j) * kDeltaDouble - c.Fi[static_cast<size_t>(k)];
            approx += static_cast<float>(c.A[static_cast<size_t>(k)] * std::cos(angle));
        }
        out.values[static_cast<size_t>(j)] = approx;
        const float d = approx - T[static_cast<size_t>(j)];
        if (d > out.positiveError) {
            out.positiveError = d;
            out.positiveSample = j;
        }
        if (d < out.negativeError) {
            out.negativeError = d;
            out.negativeSample = j;
        }
    }
    return out;
}

namespace {

// "(第%d个采样点，原函数值=%6.2f 近似值=%6.2f)" of one deviation, "--" without a sample.
std::string DeviationPart(const char* head, float error, int sample, const Approximation& ap,
                          const DaySeries& T) {
    const char* fmt = "%s   %-6.2f (第%d个采样点，原函数值=%6.2f 近似值=%6.2f)\n";
    if (sample < 0 || sample >= kSamplesPerDay)
        return FormatText(fmt, {head, error, TextArg::None(), TextArg::None(), TextArg::None()});
    const size_t j = static_cast<size_t>(sample);
    return FormatText(fmt, {head, error, sample, T[j], ap.values[j]});
}

std::string SampleClock(int sample) {
    if (sample < 0)
        return "--";
    return Format("%02d:%02d", 5 * sample / 60, 5 * sample % 60);
}

} // namespace

std::string ApproximationMessage(const Approximation& ap, const DaySeries& T) {
    std::string text = Format(" 室外综合温度的 %d 阶 Fourier 级数叠加近似\n", ap.order);
    text += " (原函数24小时周期，从0时刻起每5分钟一个采样点，共289个采样点)\n";
    text += DeviationPart(" 近似值与原函数最大正误差:", ap.positiveError, ap.positiveSample, ap, T);
    text += DeviationPart(" 近似值与原函数最大负误差:", ap.negativeError, ap.negativeSample, ap, T);
    return text;
}

void DrawApproximationChart(const TempField& field, const Approximation& ap, DrawingSurface& surface) {
    const DaySeries& T = field.solAirSeries;
    float maximum = -10000.0f;
    float minimum = 10000.0f;
    for (int j = 0; j < kSamplesPerDay - 1; ++j) {
        const float v = T[static_cast<size_t>(j)];
        if (v > maximum)
            maximum = v;
        if (v < minimum)
            minimum = v;
    }
    ChartLayout layout;
    layout.title = Format("第 0 - %d 阶谐波叠加逼近", ap.order);
    layout.titleX = 620;
    layout.temperature.centre = (maximum + minimum) * 0.5f;
    layout.temperature.unit = (maximum - minimum) * 0.083333336f;
    if (!(layout.temperature.unit > 0) || !std::isfinite(layout.temperature.unit))
        layout.temperature.unit = 1.0f; // constant series: level lines at the centre

    std::array<ChartCurve, 2> curves{};
    curves[0].values = ap.values;
    curves[0].pen = kChartBluePen;
    curves[0].closingValue = ap.values[kSamplesPerDay - 2]; // level to the end of the day
    curves[1] = MakeCurve(T, kChartBlackPen);

    ChartFrame frame(surface, field.slowDraw, field.timeStep);
    frame.DrawFrame(layout);
    frame.DrawCurves(curves);

    const auto& row = field.seriesStats[kSolAir];
    auto clock = [](float t) {
        if (!std::isfinite(t) || t < 0 || t > 1.0e6f)
            return std::string("--:--");
        const int hours = static_cast<int>(t * 0.016666668f);
        const int minutes = static_cast<int>(t - 60.0f * static_cast<float>(hours));
        return Format("%02d:%02d", hours, minutes);
    };
    frame.SetTextColour(kBlack);
    frame.Line(460,
               FormatText(" 综合温度：最大 =%6.2f  最小 =%6.2f  平均 =%6.2f(%6.2f)  波幅 =%6.2f",
                          {row[kMax], row[kMin], row[kMidRange], row[kMean], row[kMax] - row[kMidRange]}));
    frame.Line(480, " 综合温度最大值出现在 " + clock(field.extremeTimes[kSolAirMaxTime]) + "  最小值出现在 " +
                        clock(field.extremeTimes[kSolAirMinTime]));
    frame.SetTextColour(kBlue);
    frame.Line(510, FormatText(" %d 阶谐波叠加近似值与原函数最大正误差:   %6.2f 最大负误差:   %6.2f",
                               {ap.order, ap.positiveError, ap.negativeError}));
    frame.Line(530, " 最大正误差出现在 " + SampleClock(ap.positiveSample) + "  最大负误差出现在 " +
                        SampleClock(ap.negativeSample));
}

void RunFourierCommand(const TempField& field, FourierCoefficients& out) {
    FourierAnalysis f = ComputeFourier(field.solAirSeries);
    out = f.coefficients;
    ShowMessage(FourierCosineSineMessage(f));
    ShowMessage(FourierAmplitudePhaseMessage(f));
}

void RunApproximationCommand(const TempField& field, const FourierCoefficients& fourier, int order,
                             DrawingSurface& surface) {
    if (order < 0 || order > kHarmonicCount) {
        ShowMessage(" 谐波阶数应为 0 到 50 之间的整数", MessageKind::warning);
        return;
    }
    Approximation ap = ComputeApproximation(field.solAirSeries, fourier, order);
    ShowMessage(ApproximationMessage(ap, field.solAirSeries));
    DrawApproximationChart(field, ap, surface);
}

} // namespace zelvin
