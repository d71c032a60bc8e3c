/*
 * Draws a layered section with its saturation and vapour pressure curves, the zone where vapour
 * pressure exceeds saturation, and a table of figures. InterfaceFractions places the layer
 * boundaries on the chosen axis, and the bands, axis ticks and curve samples are all positioned
 * from those fractions. Both curves are first sampled into shared pixel arrays, which then serve
 * the zone fill and the lines. The painting order matters, because later steps cover earlier ones.
 */
#include "analysis/CondensationChart.h"

#include "analysis/ChartFrame.h"
#include "analysis/VapourPressure.h"
#include "platform/DrawingSurface.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace zelvin {

namespace {

constexpr Colour kLayerColour = Rgb(200, 200, 200);
constexpr Colour kZoneColour = Rgb(120, 180, 255);
constexpr Pen kLayerPen{PenStyle::Solid, 1, Rgb(96, 96, 96)};
constexpr Pen kZonePen{PenStyle::Solid, 1, kZoneColour};
constexpr Pen kSaturationPen{PenStyle::Solid, 2, kRed};
constexpr Pen kVapourPen{PenStyle::Solid, 2, kBlue};
constexpr int kSamplesPerLayer = 40;
constexpr int kFiguresX = 1080;

// Pressure 0 lies on the bottom edge and top on the upper edge. The caller must pass a top above
// zero; the clamp keeps lround and the cast within range for extreme pressures.
int PressureY(double p, double top) {
    const double y = kCondensationBottom - p / top * (kCondensationBottom - kCondensationTop);
    return static_cast<int>(std::lround(std::clamp(y, -100000.0, 100000.0)));
}

} // namespace

int CondensationX(double fraction) {
    return kCondensationLeft +
           static_cast<int>(std::lround(fraction * (kCondensationRight - kCondensationLeft)));
}

// Returns one more entry than there are layers, starting at 0. Resistances of 0.5 and 1.5 give 0,
// 0.25 and 1. If the total is zero, every boundary falls at 0 instead of dividing by zero.
std::vector<double> InterfaceFractions(const WinterSection& section, CondensationAxis axis) {
    std::vector<double> f{0.0};
    double total = 0;
    for (const WinterLayer& l : section.layers)
        total += axis == CondensationAxis::Resistance ? l.resistance : l.thickness;
    double run = 0;
    for (const WinterLayer& l : section.layers) {
        run += axis == CondensationAxis::Resistance ? l.resistance : l.thickness;
        f.push_back(total > 0 ? run / total : 0.0);
    }
    return f;
}

void DrawCondensationChart(DrawingSurface& s, const CondensationChartInput& in) {
    const WinterSection& section = *in.section;
    const CondensationResult& r = *in.result;
    const std::size_t n = section.layers.size();
    // The result must hold one point for each interface, both surfaces included, since the loops
    // below index points and fractions together. Returning here, before anything is selected,
    // leaves the surface untouched.
    if (r.points.size() != n + 1 || n == 0)
        return;
    const std::vector<double> at = InterfaceFractions(section, in.axis);

    const Pen oldPen = s.SelectObject(kChartWhitePen);
    const Brush oldBrush = s.SelectObject(kChartWhiteBrush);
    s.SetROP2(RasterOp::CopyPen);
    s.Rectangle(420, 10, 1500, 630);

    // The pressure scale: from 0 to the largest pressure drawn, in ten steps.
    double largest = 0;
    for (const CondensationPoint& p : r.points)
        largest = std::max({largest, p.saturationPressure, p.vapourPressure});
    // Rounding the step up to a multiple of 50 gives even labels: a largest pressure of 2340 gives
    // a step of 250 and a top of 2500. The minimum of 50 keeps top above zero when all pressures
    // are zero.
    const double step = std::max(50.0, std::ceil(largest / 10.0 / 50.0) * 50.0);
    const double top = step * 10.0;

    // The layers as bands to scale, hatched lightly, with their names and numbers.
    s.SelectObject(kLayerPen);
    for (std::size_t i = 0; i < n; ++i) {
        const int x0 = CondensationX(at[i]), x1 = CondensationX(at[i + 1]);
        // Alternating the hatch direction keeps neighbouring layers apart by eye.
        s.SelectObject(Brush::MakeHatch(i % 2 ? HatchStyle::BackwardDiagonal : HatchStyle::ForwardDiagonal,
                                        kLayerColour));
        // A layer too thin for the scale may have x1 equal to x0; the widening still leaves it a
        // visible band.
        s.Rectangle(x0, kCondensationTop, std::max(x1, x0 + 1) + 1, kCondensationBottom + 1);
        s.SetTextColor(kBlack);
        // Narrow bands get no number because it would spill into their neighbours.
        if (x1 - x0 >= 16)
            s.TextOut((x0 + x1) / 2 - 6, kCondensationTop + 4, Format("%zu", i + 1));
    }

    // Pressure grid and labels.
    s.SelectObject(kChartGreyPen);
    s.SetTextColor(kBlack);
    for (int k = 0; k <= 10; ++k) {
        const int y = PressureY(step * k, top);
        s.MoveTo(kCondensationLeft, y);
        s.LineTo(kCondensationRight + 1, y);
        if (k % 2 == 0)
            s.TextOut(410, y - 8, Format("%5.0f", step * k));
    }
    s.TextOut(424, 14, "Pa");

    // The axis under the plot: the interfaces with their positions, a label where there is room
    // (the outer surface always has one).
    int lastLabel = -1000;
    for (std::size_t k = 0; k <= n; ++k) {
        const int x = CondensationX(at[k]);
        s.MoveTo(x, kCondensationBottom);
        s.LineTo(x, kCondensationBottom + 6);
        // A label needs 44 pixels to the previous one and, except for the last, 44 pixels to the
        // outer surface, whose label is always written. An interface 30 pixels after a labelled
        // one therefore gets only its tick.
        const bool room = x - lastLabel >= 44 && (k == n || CondensationX(at[n]) - x >= 44);
        if (!room && k != n)
            continue;
        // Subtracting the first point's resistance makes the axis start at 0 on the inner surface,
        // although the stored resistances may start higher. Positions are scaled by 1000 to match
        // the mm in the axis title.
        const double value = in.axis == CondensationAxis::Resistance
                                 ? r.points[k].thermalResistance - r.points[0].thermalResistance
                                 : r.points[k].position * 1000.0;
        s.TextOut(x - 14, kCondensationBottom + 8,
                  in.axis == CondensationAxis::Resistance ? Format("%.2f", value) : Format("%.0f", value));
        lastLabel = x;
    }
    s.TextOut(kCondensationLeft, kCondensationBottom + 26,
              in.axis == CondensationAxis::Resistance ? "热阻 R (m²·K/W)，从内表面算起"
                                                      : "厚度 (mm)，从内表面算起");
    s.TextOut(kCondensationLeft + 2, kCondensationTop - 18, "室内");
    s.TextOut(kCondensationRight - 30, kCondensationTop - 18, "室外");

    // Ps along the section: the temperature is linear in R within a layer, and so in the
    // thickness; Pm is linear in the vapour resistance, and so in both axes within a layer.
    const double span = in.indoorTemperature - in.outdoorTemperature;
    const double r0 = r.R0;
    std::vector<int> xs;
    std::vector<int> ps, pm;
    for (std::size_t i = 0; i < n; ++i) {
        const CondensationPoint& a = r.points[i];
        const CondensationPoint& b = r.points[i + 1];
        // Layers after the first skip j = 0, which would repeat the last sample of the layer
        // before. Two layers thus give 81 samples, not 82.
        for (int j = (i == 0 ? 0 : 1); j <= kSamplesPerLayer; ++j) {
            const double t = static_cast<double>(j) / kSamplesPerLayer;
            const double resistance = a.thermalResistance + t * (b.thermalResistance - a.thermalResistance);
            // The temperature falls in proportion to the resistance passed: with 18 indoors and
            // -10 outdoors, half of R0 gives 18 - 28 * 0.5 = 4. This needs a nonzero R0 and
            // resistances counted from the indoor side.
            const double theta = in.indoorTemperature - span * resistance / r0;
            xs.push_back(CondensationX(at[i] + t * (at[i + 1] - at[i])));
            // Saturation pressure does not follow temperature linearly, so it is evaluated at each
            // sample; joining only the interface values would draw a false curve and a false zone.
            ps.push_back(PressureY(SaturationPressure(theta), top));
            pm.push_back(PressureY(a.vapourPressure + t * (b.vapourPressure - a.vapourPressure), top));
        }
    }

    // The condensation zone: where the vapour pressure lies above saturation (smaller y).
    s.SelectObject(kZonePen);
    // The zone is filled with vertical strokes in every second pixel column, interpolating both
    // curves between samples. Sample pairs that share a pixel column draw nothing.
    for (std::size_t k = 0; k + 1 < xs.size(); ++k)
        for (int x = xs[k]; x < xs[k + 1]; x += 2) {
            const double t = xs[k + 1] > xs[k] ? static_cast<double>(x - xs[k]) / (xs[k + 1] - xs[k]) : 0.0;
            const int ys = static_cast<int>(std::lround(ps[k] + t * (ps[k + 1] - ps[k])));
            const int yv = static_cast<int>(std::lround(pm[k] + t * (pm[k + 1] - pm[k])));
            if (yv < ys) {
                s.MoveTo(x, yv);
                s.LineTo(x, ys);
            }
        }

    // The curves are drawn after the zone so that its strokes do not cover them.
    s.SelectObject(kSaturationPen);
    s.MoveTo(xs[0], ps[0]);
    for (std::size_t k = 1; k < xs.size(); ++k)
        s.LineTo(xs[k], ps[k]);
    s.SelectObject(kVapourPen);
    s.MoveTo(xs[0], pm[0]);
    for (std::size_t k = 1; k < xs.size(); ++k)
        s.LineTo(xs[k], pm[k]);

    // The code's condensation interface.
    if (r.interface >= 0) {
        s.SelectObject(Pen{PenStyle::Dash, 1, kBlack});
        const int x = CondensationX(at[static_cast<std::size_t>(r.interface)]);
        s.MoveTo(x, kCondensationTop);
        s.LineTo(x, kCondensationBottom);
    }

    // Title, legend and the figures beside the plot.
    s.SetTextColor(kBlack);
    s.TextOut(520, 10, in.title);
    int y = 50;
    // Each call writes at the current y and moves it down 18 pixels, so the order of the calls
    // below is the layout of the column.
    auto line = [&](Colour colour, const std::string& text) {
        s.SetTextColor(colour);
        s.TextOut(kFiguresX, y, text);
        y += 18;
    };
    line(kRed, "—— 饱和水蒸气分压 Ps");
    line(kBlue, "—— 水蒸气分压 Pm");
    line(kZoneColour, "▮ 冷凝区 Pm > Ps");
    y += 6;
    line(kBlack, "界面  θ(℃)    Ps(Pa)   Pm(Pa)");
    for (std::size_t k = 0; k <= n; ++k) {
        const CondensationPoint& p = r.points[k];
        // Equal pressures count as dry. Only interfaces are tested here, so a zone that lies
        // wholly inside a layer appears in the plot without a mark in this table.
        const bool wet = p.vapourPressure > p.saturationPressure;
        line(wet ? kBlue : kBlack,
             Format("%2zu  %7.2f  %7.1f  %7.1f%s%s", k, p.temperature, p.saturationPressure, p.vapourPressure,
                    wet ? " *" : "", static_cast<int>(k) == r.interface ? " ←冷凝计算界面" : ""));
    }
    y += 6;
    // The list of names stops at y = 560 to leave room for notes, which in turn stop at 620, above
    // the lower edge of the cleared area. Entries that do not fit are left out.
    for (std::size_t i = 0; i < n && y < 560; ++i)
        line(kBlack, Format("%zu %s", i + 1, section.layers[i].name.c_str()));
    y += 6;
    for (const std::string& note : in.notes)
        if (y < 620)
            line(kBlack, note);

    // The pen and brush go back to those selected on entry; the text colour and raster mode keep
    // their last values.
    s.SelectObject(oldPen);
    s.SelectObject(oldBrush);
}

} // namespace zelvin
