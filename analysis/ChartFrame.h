#pragma once
// The frame every result chart is drawn in: cleared area, value scales, centre and zero
// lines, grid with labels, hour axis, unit texts, curves with their pens and the closing
// segments, then the chart's own text lines at x = 470.
#include "engine/TempField.h"
#include "platform/DrawingSurface.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace zelvin {

// Pens and brush of the charts.
inline constexpr Pen kChartRedPen{PenStyle::Solid, 1, kRed};
inline constexpr Pen kChartBluePen{PenStyle::Solid, 2, kBlue};
inline constexpr Pen kChartGreenPen{PenStyle::Solid, 2, kGreen};
inline constexpr Pen kChartWhitePen{PenStyle::Solid, 1, kWhite};
inline constexpr Pen kChartGreyPen{PenStyle::Solid, 1, kGrey};
inline constexpr Pen kChartBlackPen{PenStyle::Solid, 2, kBlack};
inline constexpr Brush kChartWhiteBrush{Brush::Kind::Solid, HatchStyle::Horizontal, kWhite};

inline constexpr int kChartTextX = 470;

// A value scale: v is drawn at y = trunc(230 - (v - centre) * 30 / unit).
struct ChartScale {
    float centre = 0;
    float unit = 1;
};
// centre = (max + min) * 0.5, unit = (max - min) / 12. A range of zero (all drawn values
// equal) gets the unit 1, so the curves are level lines at the centre.
ChartScale ScaleFromRange(float maximum, float minimum);
int ChartY(const ChartScale& scale, float value);

// One curve: its samples 0..287 are drawn, then a closing segment to x = 1046 at the height
// of closingValue (sample 0 for a periodic curve).
struct ChartCurve {
    std::array<float, kSamplesPerDay> values{};
    Pen pen{};
    bool onFlowScale = false;
    float closingValue = 0;
};

// The largest and smallest of samples 0..287 of the curves on the temperature scale
// (onFlowScale == false) or on the heat-flow scale (true). Non-finite samples are skipped.
struct ValueRange {
    float maximum = 0;
    float minimum = 0;
    bool any = false;
};
ValueRange RangeOfCurves(std::span<const ChartCurve> curves, bool flowScale);

struct ChartLayout {
    std::string title;
    int titleX = 520;
    ChartScale temperature{};
    bool heatFlowAxis = false;
    ChartScale flow{};
    bool zeroLine = false; // heat-flow charts: the day's flow changes sign
};

// The zero-line rule of the heat-flow charts: the day's maximum above 0 and minimum below 0.
bool HeatFlowZeroLineApplies(float dayMaximum, float dayMinimum);

// Draws one chart. Construct, DrawFrame, DrawCurves, then the text lines; the destructor
// reselects the pen and brush that were selected before the chart.
class ChartFrame {
  public:
    ChartFrame(DrawingSurface& surface, bool slowDraw, float timeStep);
    ~ChartFrame();
    ChartFrame(const ChartFrame&) = delete;
    ChartFrame& operator=(const ChartFrame&) = delete;

    void DrawFrame(const ChartLayout& layout);
    void DrawCurves(std::span<const ChartCurve> curves);
    // A text line of the chart at (470, y) in the text colour in force.
    void Line(int y, std::string_view text);
    void SetTextColour(Colour colour);

    DrawingSurface& surface() { return surface_; }

  private:
    DrawingSurface& surface_;
    bool slowDraw_;
    int stepsPerHour_;
    ChartLayout layout_{};
    Pen savedPen_{};
    Brush savedBrush_{};
    bool begun_ = false;
};

// The temperature samples of the computed day, 0..288.
std::array<float, kSamplesPerDay> InnerSurfaceSeries(const TempField& field);
std::array<float, kSamplesPerDay> OuterSurfaceSeries(const TempField& field);
// Node index of the outer surface, N + 1, kept inside the node arrays.
int OuterSurfaceNode(const TempField& field);

// A curve of a series of the day closing at its sample 0.
ChartCurve MakeCurve(const std::array<float, kSamplesPerDay>& values, const Pen& pen,
                     bool onFlowScale = false);

} // namespace zelvin
