/*
 * Draws the common frame and the curves of a day's result charts on a fixed pixel layout. Callers
 * usually derive a scale with RangeOfCurves and ScaleFromRange, pass it in the layout to
 * DrawFrame, and then call DrawCurves, which reads the stored layout again. ChartY is the single
 * mapping from value to height, so the curves, the zero line and the grid labels agree only while
 * they share its constants.
 */
#include "analysis/ChartFrame.h"

#include "platform/Format.h"
#include "platform/SlowDrawPause.h"

#include <algorithm>
#include <cmath>

namespace zelvin {

// Twelve units span the range, and ChartY gives each unit 30 pixels, so the curves fill 360 pixels
// around y = 230. A maximum of 30 and a minimum of 18 give centre 24 and unit 1; 30 is then drawn
// at y = 50 and 18 at y = 410.
ChartScale ScaleFromRange(float maximum, float minimum) {
    ChartScale s;
    s.centre = (maximum + minimum) * 0.5f;
    s.unit = (maximum - minimum) / 12.0f;
    // The negated comparison also catches NaN, which a plain test for unit <= 0 would let through
    // to the division in ChartY.
    if (!(s.unit > 0) || !std::isfinite(s.unit))
        s.unit = 1.0f;
    if (!std::isfinite(s.centre))
        s.centre = 0;
    return s;
}

// Pixel y grows downwards, so larger values are subtracted from the centre line. A NaN is drawn on
// the centre line.
int ChartY(const ChartScale& scale, float value) {
    float y = 230.0f - (value - scale.centre) * 30.0f / scale.unit;
    // Keep the conversion defined for values far off the chart; they are clipped anyway.
    if (std::isnan(y))
        return 230;
    y = std::clamp(y, -100000.0f, 100000.0f);
    return static_cast<int>(y);
}

ValueRange RangeOfCurves(std::span<const ChartCurve> curves, bool flowScale) {
    ValueRange r;
    for (const ChartCurve& c : curves) {
        if (c.onFlowScale != flowScale)
            continue;
        // The last stored sample is left out, as it is in DrawCurves, so it cannot stretch the
        // scale. A curve's closingValue is not considered either.
        for (int k = 0; k < kSamplesPerDay - 1; ++k) {
            float v = c.values[static_cast<size_t>(k)];
            if (!std::isfinite(v))
                continue;
            // The first finite sample sets both limits; starting from the default zeros would pull
            // 0 into every range. If nothing finite is found, any stays false.
            if (!r.any) {
                r.maximum = r.minimum = v;
                r.any = true;
            } else {
                r.maximum = std::max(r.maximum, v);
                r.minimum = std::min(r.minimum, v);
            }
        }
    }
    return r;
}

bool HeatFlowZeroLineApplies(float dayMaximum, float dayMinimum) {
    return dayMaximum > 0 && dayMinimum < 0;
}

ChartFrame::ChartFrame(DrawingSurface& surface, bool slowDraw, float timeStep)
    : surface_(surface), slowDraw_(slowDraw), stepsPerHour_(StepsPerHour(timeStep)) {}

// Without a DrawFrame call the saved pen and brush are mere defaults, so begun_ guards the
// restore. Text colour and raster mode are not restored.
ChartFrame::~ChartFrame() {
    if (begun_) {
        surface_.SelectObject(savedPen_);
        surface_.SelectObject(savedBrush_);
    }
}

// Call this once per object: a second call would save the chart's own pen in place of the
// caller's. The layout is copied because DrawCurves needs its scales later.
void ChartFrame::DrawFrame(const ChartLayout& layout) {
    layout_ = layout;
    DrawingSurface& s = surface_;

    // Clear the chart area.
    savedPen_ = s.SelectObject(kChartWhitePen);
    savedBrush_ = s.SelectObject(kChartWhiteBrush);
    begun_ = true;
    s.SetROP2(RasterOp::CopyPen);
    s.Rectangle(420, 10, 1500, 630);

    const ChartScale& t = layout.temperature;
    const ChartScale& q = layout.flow;

    // Centre line and centre values.
    s.SelectObject(kChartRedPen);
    s.MoveTo(470, 230);
    s.LineTo(1070, 230);
    s.SetTextColor(kRed);
    s.TextOut(420, 220, Format(" %5.2f", static_cast<double>(t.centre)));
    if (layout.heatFlowAxis)
        s.TextOut(1070, 220, Format(" %5.2f", static_cast<double>(q.centre)));

    // Zero line of a heat flow that changes sign during the day.
    if (layout.heatFlowAxis && layout.zeroLine) {
        // The zero line is placed with the flow scale, since zero on the temperature scale
        // generally lies at another height.
        int y0 = ChartY(q, 0.0f);
        s.MoveTo(470, y0);
        s.LineTo(1120, y0);
        s.TextOut(1120, y0 - 10, " 0  W/(m*m)");
    }

    s.SetTextColor(kBlack);
    s.TextOut(layout.titleX, 25, layout.title);

    // Grid lines every 15 pixels, a value label every other line.
    s.SelectObject(kChartGreyPen);
    s.SetTextColor(kBlack);
    for (int h = 1; h <= 12; ++h) {
        const double half = 0.5;
        int yBelow = 230 + 15 * h;
        s.MoveTo(470, yBelow);
        s.LineTo(1070, yBelow);
        if (h % 2 == 0) {
            s.TextOut(
                420, yBelow - 10,
                Format(" %5.2f", static_cast<double>(t.centre) - static_cast<double>(h * t.unit) * half));
            if (layout.heatFlowAxis)
                s.TextOut(
                    1070, yBelow - 10,
                    Format(" %5.2f", static_cast<double>(q.centre) - static_cast<double>(h * q.unit) * half));
        }
        int yAbove = 230 - 15 * h;
        s.MoveTo(470, yAbove);
        s.LineTo(1070, yAbove);
        if (h % 2 == 0) {
            s.TextOut(
                420, yAbove - 10,
                Format(" %5.2f", static_cast<double>(t.centre) + static_cast<double>(h * t.unit) * half));
            if (layout.heatFlowAxis)
                s.TextOut(
                    1070, yAbove - 10,
                    Format(" %5.2f", static_cast<double>(q.centre) + static_cast<double>(h * q.unit) * half));
        }
    }

    // Hour axis.
    for (int i = 0; i <= 24; ++i) {
        // An hour is 24 pixels wide, so the day runs from x = 470 to x = 1046. DrawCurves must use
        // the same width to stay aligned with these lines.
        int x = 470 + 24 * i;
        s.MoveTo(x, 413);
        s.LineTo(x, 50);
        s.TextOut(x - 10, 417, Format(" %2d", i));
    }

    s.TextOut(440, 15, " ℃ ");
    if (layout.heatFlowAxis) {
        s.SetTextColor(kRed);
        s.TextOut(1070, 15, " W/(m*m)");
    }
}

void ChartFrame::DrawCurves(std::span<const ChartCurve> curves) {
    DrawingSurface& s = surface_;
    // The integer division fits the hour lines only if the steps per hour divide 24. Twelve steps
    // give 2 pixels per sample, so sample 287 lies at x = 1044 and the closing segment ends at
    // 1046.
    const int dx = 24 / stepsPerHour_;
    constexpr size_t kMaxCurves = 8;
    std::array<int, kMaxCurves> prevX{};
    std::array<int, kMaxCurves> prevY{};
    // Curves after the eighth are ignored, because the previous-point arrays have a fixed size.
    const size_t count = std::min(curves.size(), kMaxCurves);
    auto scaleOf = [&](const ChartCurve& c) -> const ChartScale& {
        return c.onFlowScale ? layout_.flow : layout_.temperature;
    };

    // All curves advance together by one sample, so slow drawing shows them growing side by side.
    // That is why the pen is selected anew for each segment.
    for (int k = 0; k < kSamplesPerDay - 1; ++k) {
        int x = 470 + dx * k;
        for (size_t c = 0; c < count; ++c) {
            const ChartCurve& curve = curves[c];
            int y = ChartY(scaleOf(curve), curve.values[static_cast<size_t>(k)]);
            // The first sample has no predecessor, so its segment starts and ends at the same
            // point.
            if (k == 0) {
                prevX[c] = x;
                prevY[c] = y;
            }
            s.SelectObject(curve.pen);
            s.MoveTo(prevX[c], prevY[c]);
            s.LineTo(x, y);
            prevX[c] = x;
            prevY[c] = y;
        }
        if (slowDraw_)
            SlowDrawPause(50, &s);
    }

    // Close every curve at the end of the day.
    const int endX = 470 + dx * (kSamplesPerDay - 1);
    for (size_t c = 0; c < count; ++c) {
        const ChartCurve& curve = curves[c];
        s.SelectObject(curve.pen);
        s.MoveTo(prevX[c], prevY[c]);
        s.LineTo(endX, ChartY(scaleOf(curve), curve.closingValue));
    }
}

void ChartFrame::Line(int y, std::string_view text) {
    surface_.TextOut(kChartTextX, y, text);
}

void ChartFrame::SetTextColour(Colour colour) {
    surface_.SetTextColor(colour);
}

int OuterSurfaceNode(const TempField& field) {
    // The clamp keeps a column count outside the expected range from indexing past a row of
    // fieldHistory.
    return std::clamp(field.columnCount + 1, 1, kNodeCount - 1);
}

std::array<float, kSamplesPerDay> InnerSurfaceSeries(const TempField& field) {
    std::array<float, kSamplesPerDay> out{};
    for (int k = 0; k < kSamplesPerDay; ++k)
        out[static_cast<size_t>(k)] = field.fieldHistory[static_cast<size_t>(k)][0];
    return out;
}

std::array<float, kSamplesPerDay> OuterSurfaceSeries(const TempField& field) {
    std::array<float, kSamplesPerDay> out{};
    const size_t node = static_cast<size_t>(OuterSurfaceNode(field));
    for (int k = 0; k < kSamplesPerDay; ++k)
        out[static_cast<size_t>(k)] = field.fieldHistory[static_cast<size_t>(k)][node];
    return out;
}

ChartCurve MakeCurve(const std::array<float, kSamplesPerDay>& values, const Pen& pen, bool onFlowScale) {
    ChartCurve c;
    c.values = values;
    c.pen = pen;
    c.onFlowScale = onFlowScale;
    // Closing at sample 0 treats the day as periodic. A caller with a curve that does not repeat
    // can replace closingValue afterwards.
    c.closingValue = values[0];
    return c;
}

} // namespace zelvin
