#include "analysis/SectionProfileChart.h"

#include "platform/Colour.h"
#include "platform/DrawingSurface.h"
#include "platform/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace zelvin {

namespace {

constexpr int kWidth = 900;
constexpr int kLine = 22;      // legend row pitch; a text line of the 14-pixel face is 20 high
constexpr int kAsciiWidth = 9; // widest Latin letter or digit of the face, rounded up
constexpr int kWideWidth = 14; // a Chinese character or symbol
constexpr int kAxisLeft = 80;  // the temperature (wall) or thickness (roof) axis
constexpr int kAirDepth = 50;  // the room's and the outside's strip beside the section
constexpr int kLegendColumn = 370;

// Pale fills, so the profiles stay readable over them; neighbours always differ.
constexpr std::array<Colour, 6> kFills = {Rgb(255, 242, 204), Rgb(214, 234, 248), Rgb(221, 240, 221),
                                          Rgb(250, 224, 224), Rgb(232, 232, 232), Rgb(236, 226, 246)};
constexpr Colour kGridColour = Rgb(185, 185, 185);

int TextWidth(std::string_view utf8) {
    int width = 0;
    for (unsigned char c : utf8) {
        if (c < 0x80)
            width += kAsciiWidth;
        else if (c >= 0xC0) // the lead byte of a wider character
            width += kWideWidth;
    }
    return width;
}

int Pixel(double v) {
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6)));
}

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts `span` into at most `parts` parts.
double NiceStep(double span, int parts) {
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / parts;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * magnitude >= raw * (1 - 1e-9))
            return m * magnitude;
    return 10 * magnitude;
}

// The figure's own number text: as few decimals as the step needs, a typeset minus.
std::string TickText(double v, double step) {
    int decimals = 0;
    while (decimals < 3 &&
           std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    if (std::fabs(v) < step * 1e-6)
        v = 0;
    std::string text = Format("%.*f", decimals, std::fabs(v));
    return v < 0 ? "−" + text : text;
}

std::string ThicknessText(double mm) {
    return TickText(mm, std::fabs(mm - std::round(mm)) < 1e-6 ? 1 : 0.1) + " mm";
}

struct Range {
    double low = 0, high = 1, step = 1;
};

Range TemperatureRange(const SectionProfileInput& in) {
    double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    for (const auto& row : in.profiles)
        for (double t : row)
            if (std::isfinite(t) && std::fabs(t) < 1e4) {
                low = std::min(low, t);
                high = std::max(high, t);
            }
    if (low > high) {
        low = 0;
        high = 1;
    }
    if (high - low < 0.5) { // a day without swing still gets a scale around its value
        low -= 0.5;
        high += 0.5;
    }
    Range r;
    r.step = NiceStep(high - low, 6);
    r.low = std::floor(low / r.step + 1e-9) * r.step;
    r.high = std::ceil(high / r.step - 1e-9) * r.step;
    return r;
}

// Where everything goes: the plot (section and air strips), the section within it, the label
// lanes and the legend.
struct Layout {
    int plotLeft = 0, plotTop = 0, plotRight = 0, plotBottom = 0;
    int sectionLeft = 0, sectionTop = 0, sectionRight = 0, sectionBottom = 0;
    int legendTop = 0, legendRows = 0;
    bool legendNote = false;
    int height = 0;
};

Layout MakeLayout(const SectionProfileInput& in) {
    Layout l;
    const int layers = static_cast<int>(in.layers.size());
    l.legendNote = layers > kSectionLegendLayers;
    l.legendRows = l.legendNote ? 1 : (layers + 1) / 2;
    const int extraRows = std::max(0, l.legendRows - 3);
    if (!in.roof) {
        const int plotHeight = std::max(220, 300 - extraRows * kLine);
        l.plotLeft = kAxisLeft;
        l.plotRight = kWidth - 40;
        l.plotTop = 52; // two lanes of layer numbers above it
        l.plotBottom = l.plotTop + plotHeight;
        l.sectionLeft = l.plotLeft + kAirDepth;
        l.sectionRight = l.plotRight - kAirDepth;
        l.sectionTop = l.plotTop;
        l.sectionBottom = l.plotBottom;
        l.legendTop = l.plotBottom + 58; // thickness ticks and the axis title first
    } else {
        const int sectionHeight = std::max(160, 240 - extraRows * kLine);
        l.plotLeft = kAxisLeft;
        l.plotRight = kWidth - 140; // two lanes of layer numbers to the right
        l.plotTop = 28;             // the thickness axis title above it
        l.sectionLeft = l.plotLeft;
        l.sectionRight = l.plotRight;
        l.sectionTop = l.plotTop + kAirDepth;
        l.sectionBottom = l.sectionTop + sectionHeight;
        l.plotBottom = l.sectionBottom + kAirDepth;
        l.legendTop = l.plotBottom + 58; // temperature ticks and the axis title first
    }
    l.height = l.legendTop + l.legendRows * kLine + 4;
    return l;
}

double TotalThickness(const SectionProfileInput& in) {
    double total = 0;
    for (const SectionProfileLayer& layer : in.layers)
        if (std::isfinite(layer.thickness) && layer.thickness > 0)
            total += layer.thickness;
    return total;
}

class Painter {
  public:
    Painter(DrawingSurface& s, const SectionProfileInput& in)
        : s_(s), in_(in), l_(MakeLayout(in)), t_(TemperatureRange(in)), total_(TotalThickness(in)) {}

    void Draw() {
        const Pen oldPen = s_.SelectObject(Pen{PenStyle::Null, 1, kBlack});
        const Brush oldBrush = s_.SelectObject(Brush::MakeSolid(kWhite));
        const Colour oldText = s_.SetTextColor(kBlack);
        s_.SetROP2(RasterOp::CopyPen);
        s_.Rectangle(0, 0, kWidth + 1, l_.height + 1);
        if (total_ > 0) {
            Layers();
            Grid();
            Interfaces();
            Profiles();
            Numbers();
        }
        Axes();
        Legend();
        s_.SetTextColor(oldText);
        s_.SelectObject(oldBrush);
        s_.SelectObject(oldPen);
    }

  private:
    // Along the section: pixels of a depth (mm from the inner surface).
    int DepthPixel(double mm) const {
        const double f = total_ > 0 ? std::clamp(mm / total_, 0.0, 1.0) : 0;
        return in_.roof ? Pixel(l_.sectionBottom - f * (l_.sectionBottom - l_.sectionTop))
                        : Pixel(l_.sectionLeft + f * (l_.sectionRight - l_.sectionLeft));
    }
    // Across it: pixels of a temperature.
    int TemperaturePixel(double t) const {
        const double f = (t - t_.low) / (t_.high - t_.low);
        return in_.roof ? Pixel(l_.plotLeft + f * (l_.plotRight - l_.plotLeft))
                        : Pixel(l_.plotBottom - f * (l_.plotBottom - l_.plotTop));
    }
    void Line(int x1, int y1, int x2, int y2) {
        s_.MoveTo(x1, y1);
        s_.LineTo(x2, y2);
    }
    // A line across the section at a depth, or along the temperature axis at a temperature.
    void DepthLine(int p) {
        if (in_.roof)
            Line(l_.plotLeft, p, l_.plotRight, p);
        else
            Line(p, l_.plotTop, p, l_.plotBottom);
    }
    void TemperatureLine(int p) {
        if (in_.roof)
            Line(p, l_.plotTop, p, l_.plotBottom);
        else
            Line(l_.plotLeft, p, l_.plotRight, p);
    }

    void Layers() {
        double depth = 0;
        for (std::size_t i = 0; i < in_.layers.size(); ++i) {
            const double d =
                std::isfinite(in_.layers[i].thickness) ? std::max(0.0, in_.layers[i].thickness) : 0;
            const int a = DepthPixel(depth), b = DepthPixel(depth + d);
            depth += d;
            s_.SelectObject(Brush::MakeSolid(kFills[i % kFills.size()]));
            if (in_.roof)
                s_.Rectangle(l_.sectionLeft, b, l_.sectionRight + 1, a + 1);
            else
                s_.Rectangle(a, l_.sectionTop, b + 1, l_.sectionBottom + 1);
        }
    }

    void Grid() {
        s_.SelectObject(Pen{PenStyle::Solid, 1, kGridColour});
        for (double t = t_.low; t <= t_.high + t_.step * 1e-6; t += t_.step)
            TemperatureLine(TemperaturePixel(t));
    }

    void Interfaces() {
        s_.SelectObject(Pen{PenStyle::Solid, 1, kBlack});
        double depth = 0;
        DepthLine(DepthPixel(0));
        for (const SectionProfileLayer& layer : in_.layers) {
            depth += std::isfinite(layer.thickness) ? std::max(0.0, layer.thickness) : 0;
            DepthLine(DepthPixel(depth));
        }
    }

    void Profiles() {
        const Pen red{PenStyle::Solid, 1, kRed}, black{PenStyle::Solid, 1, kBlack};
        std::vector<PixelPoint> points;
        for (std::size_t h = 0; h < in_.profiles.size(); ++h) {
            const auto& row = in_.profiles[h];
            s_.SelectObject(static_cast<int>(h) < in_.afternoonFrom ? red : black);
            points.clear();
            const std::size_t n = std::min(row.size(), in_.nodes.size());
            for (std::size_t m = 0; m <= n; ++m) {
                const bool usable = m < n && std::isfinite(row[m]) && std::isfinite(in_.nodes[m]);
                if (usable) {
                    const int d = DepthPixel(in_.nodes[m]), t = TemperaturePixel(row[m]);
                    points.push_back(in_.roof ? PixelPoint{t, d} : PixelPoint{d, t});
                    continue;
                }
                if (points.size() > 1) // a value that cannot be drawn breaks the line
                    s_.Polyline(points);
                points.clear();
            }
        }
    }

    // The layers' numbers beside the section, each with a leader to its layer; a number that
    // would cover its neighbour's moves to the second lane, or along it. The lanes run left to
    // right above a wall and top to bottom beside a roof (its outermost layer first).
    void Numbers() {
        const std::size_t count = in_.layers.size();
        std::vector<int> centres(count);
        double depth = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double d =
                std::isfinite(in_.layers[i].thickness) ? std::max(0.0, in_.layers[i].thickness) : 0;
            centres[i] = DepthPixel(depth + d / 2);
            depth += d;
        }
        s_.SelectObject(Pen{PenStyle::Solid, 1, kBlack});
        std::array<int, 2> laneEnd{std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::min() / 2};
        const int end = in_.roof ? l_.plotBottom : kWidth - 4;
        struct Label {
            std::string text;
            int x, y;
        };
        std::vector<Label> labels;
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t i = in_.roof ? count - 1 - n : n;
            const std::string text = std::to_string(i + 1);
            const int extent = in_.roof ? 20 : TextWidth(text);
            const int along = centres[i] - extent / 2;
            int lane = 0, start = along;
            if (along < laneEnd[0] + 4) {
                lane = along >= laneEnd[1] + 4 ? 1 : (laneEnd[0] <= laneEnd[1] ? 0 : 1);
                start = std::max(along, laneEnd[lane] + 4);
            }
            if (start + extent > end) // no room left: the legend still names it
                continue;
            laneEnd[static_cast<std::size_t>(lane)] = start + extent;
            if (in_.roof) {
                const int x = l_.sectionRight + 16 + lane * 40;
                Line(l_.sectionRight, centres[i], x - 3, start + 10);
                labels.push_back({text, x, start});
            } else {
                const int y = lane == 0 ? 26 : 4;
                Line(centres[i], l_.sectionTop, start + extent / 2, y + 19);
                labels.push_back({text, start, y});
            }
        }
        for (const Label& label : labels)
            s_.TextOut(label.x, label.y, label.text);
    }

    void Axes() {
        s_.SelectObject(Pen{PenStyle::Solid, 1, kBlack});
        // The plot's frame.
        Line(l_.plotLeft, l_.plotTop, l_.plotRight, l_.plotTop);
        Line(l_.plotRight, l_.plotTop, l_.plotRight, l_.plotBottom);
        Line(l_.plotRight, l_.plotBottom, l_.plotLeft, l_.plotBottom);
        Line(l_.plotLeft, l_.plotBottom, l_.plotLeft, l_.plotTop);
        const std::string room = "室内", outside = "室外";
        if (!in_.roof) {
            for (double t = t_.low; t <= t_.high + t_.step * 1e-6; t += t_.step) {
                const int y = TemperaturePixel(t);
                Line(l_.plotLeft - 5, y, l_.plotLeft, y);
                const std::string text = TickText(t, t_.step);
                s_.TextOut(l_.plotLeft - 8 - TextWidth(text), y - 10, text);
            }
            s_.TextOut(4, 4, "温度（°C）");
            const int middle = (l_.plotTop + l_.plotBottom) / 2 - 10;
            s_.TextOut(l_.plotLeft + (kAirDepth - TextWidth(room)) / 2, middle, room);
            s_.TextOut(l_.sectionRight + (kAirDepth - TextWidth(outside)) / 2, middle, outside);
            if (total_ > 0) {
                const double step = NiceStep(total_, 6);
                for (double d = 0; d <= total_ + step * 1e-6; d += step) {
                    const int x = DepthPixel(d);
                    Line(x, l_.plotBottom, x, l_.plotBottom + 5);
                    const std::string text = TickText(d, step);
                    s_.TextOut(x - TextWidth(text) / 2, l_.plotBottom + 7, text);
                }
            }
            const std::string title = "距内表面的距离（mm）";
            s_.TextOut((l_.sectionLeft + l_.sectionRight - TextWidth(title)) / 2, l_.plotBottom + 30, title);
        } else {
            for (double t = t_.low; t <= t_.high + t_.step * 1e-6; t += t_.step) {
                const int x = TemperaturePixel(t);
                Line(x, l_.plotBottom, x, l_.plotBottom + 5);
                const std::string text = TickText(t, t_.step);
                s_.TextOut(x - TextWidth(text) / 2, l_.plotBottom + 7, text);
            }
            const std::string title = "温度（°C）";
            s_.TextOut((l_.plotLeft + l_.plotRight - TextWidth(title)) / 2, l_.plotBottom + 30, title);
            const int middle = (l_.plotLeft + l_.plotRight - TextWidth(room)) / 2;
            s_.TextOut(middle, l_.plotTop + (kAirDepth - 20) / 2, outside);
            s_.TextOut(middle, l_.sectionBottom + (kAirDepth - 20) / 2, room);
            if (total_ > 0) {
                const double step = NiceStep(total_, 5);
                for (double d = 0; d <= total_ + step * 1e-6; d += step) {
                    const int y = DepthPixel(d);
                    Line(l_.plotLeft - 5, y, l_.plotLeft, y);
                    const std::string text = TickText(d, step);
                    s_.TextOut(l_.plotLeft - 8 - TextWidth(text), y - 10, text);
                }
            }
            s_.TextOut(4, 4, "距内表面的距离（mm）");
        }
    }

    void Legend() {
        if (l_.legendNote) {
            s_.TextOut(l_.sectionLeft, l_.legendTop, in_.legendNote);
            return;
        }
        for (std::size_t i = 0; i < in_.layers.size(); ++i) {
            const int x = l_.sectionLeft + static_cast<int>(i % 2) * kLegendColumn;
            const int y = l_.legendTop + static_cast<int>(i / 2) * kLine;
            s_.SelectObject(Pen{PenStyle::Solid, 1, kBlack});
            s_.SelectObject(Brush::MakeSolid(kFills[i % kFills.size()]));
            s_.Rectangle(x, y + 3, x + 15, y + 18);
            s_.TextOut(x + 22, y,
                       std::to_string(i + 1) + "  " + in_.layers[i].name + "  " +
                           ThicknessText(in_.layers[i].thickness));
        }
    }

    DrawingSurface& s_;
    const SectionProfileInput& in_;
    Layout l_;
    Range t_;
    double total_;
};

} // namespace

SectionProfileSize SectionProfileChartSize(const SectionProfileInput& input) {
    return {kWidth, MakeLayout(input).height};
}

void DrawSectionProfileChart(DrawingSurface& surface, const SectionProfileInput& input) {
    Painter(surface, input).Draw();
}

} // namespace zelvin
