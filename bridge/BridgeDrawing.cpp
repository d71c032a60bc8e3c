#include "bridge/BridgeDrawing.h"

#include "bridge/BridgeSummary.h"
#include "platform/DrawingSurface.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace zelvin {

int BridgeView::PixelX(double x) const {
    return left + static_cast<int>(std::lround((x - x0) * scale));
}
int BridgeView::PixelY(double y) const {
    return top + height - static_cast<int>(std::lround((y - y0) * scale));
}
double BridgeView::ModelX(int px) const {
    return x0 + (px - left) / scale;
}
double BridgeView::ModelY(int py) const {
    return y0 + (top + height - py) / scale;
}

BridgeView FitBridgeView(const BridgeModel& model, int left, int top, int width, int height) {
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const BridgeSolid& s : model.solids) {
        x0 = std::min(x0, s.box.x);
        x1 = std::max(x1, s.box.right());
        y0 = std::min(y0, s.box.y);
        y1 = std::max(y1, s.box.top());
    }
    if (!(x1 > x0) || !(y1 > y0)) {
        x0 = y0 = 0;
        x1 = y1 = 1000;
    }
    // A tenth around the solids shows the environments beside them.
    const double margin = 0.1 * std::max(x1 - x0, y1 - y0);
    x0 -= margin;
    x1 += margin;
    y0 -= margin;
    y1 += margin;
    BridgeView v;
    v.left = left;
    v.top = top;
    v.scale = std::min(width / (x1 - x0), height / (y1 - y0));
    v.width = static_cast<int>((x1 - x0) * v.scale);
    v.height = static_cast<int>((y1 - y0) * v.scale);
    // Centred in the area.
    v.left += (width - v.width) / 2;
    v.top += (height - v.height) / 2;
    v.x0 = x0;
    v.y0 = y0;
    v.x1 = x1;
    v.y1 = y1;
    return v;
}

Colour BridgeMaterialColour(int index) {
    static const Colour palette[] = {Rgb(190, 190, 190), Rgb(255, 236, 150), Rgb(214, 160, 120),
                                     Rgb(170, 210, 240), Rgb(200, 230, 180), Rgb(240, 190, 210),
                                     Rgb(160, 160, 210), Rgb(230, 210, 170)};
    return palette[static_cast<std::size_t>(index) % (sizeof palette / sizeof palette[0])];
}

Colour BridgeTemperatureColour(double share) {
    // Blue, cyan, green, yellow, red.
    static const int stops[5][3] = {
        {40, 60, 200}, {40, 190, 230}, {80, 200, 90}, {250, 220, 60}, {220, 50, 40}};
    const double t = std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0) * 4;
    const int k = std::min(3, static_cast<int>(t));
    const double f = t - k;
    auto mix = [&](int c) {
        return static_cast<int>(std::lround(stops[k][c] + f * (stops[k + 1][c] - stops[k][c])));
    };
    return Rgb(mix(0), mix(1), mix(2));
}

namespace {

constexpr int kBands = 20;
constexpr int kBlock = 3; // pixels per sample of the colour map

struct Scale {
    double low = 0, high = 1;
    double step() const { return (high - low) / kBands; }
    int Band(double t) const {
        return std::clamp(static_cast<int>(std::floor((t - low) / step())), 0, kBands - 1);
    }
};

Scale FieldScale(const BridgeModel& model) {
    Scale s{INFINITY, -INFINITY};
    for (const BridgeEnvironment& e : model.environments) {
        s.low = std::min(s.low, e.temperature);
        s.high = std::max(s.high, e.temperature);
    }
    if (!(s.high > s.low))
        s.high = s.low + 1;
    return s;
}

void DrawField(DrawingSurface& surface, const BridgeModel& model, const BridgeResult& r, const BridgeView& v,
               const Scale& scale) {
    const int columns = v.width / kBlock + 1, rows = v.height / kBlock + 1;
    std::vector<double> samples(static_cast<std::size_t>(columns) * rows, NAN);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int px = v.left + i * kBlock + kBlock / 2, py = v.top + j * kBlock + kBlock / 2;
            if (auto t = BridgeTemperatureAt(model, r.field, v.ModelX(px), v.ModelY(py)))
                samples[static_cast<std::size_t>(i) + static_cast<std::size_t>(columns) * j] = *t;
        }
    surface.SelectObject(Pen{PenStyle::Null, 1, kBlack});
    // Runs of one band in a row are one rectangle.
    for (int j = 0; j < rows; ++j) {
        int i = 0;
        while (i < columns) {
            const double t = samples[static_cast<std::size_t>(i) + static_cast<std::size_t>(columns) * j];
            if (std::isnan(t)) {
                ++i;
                continue;
            }
            const int band = scale.Band(t);
            int end = i + 1;
            while (end < columns) {
                const double u =
                    samples[static_cast<std::size_t>(end) + static_cast<std::size_t>(columns) * j];
                if (std::isnan(u) || scale.Band(u) != band)
                    break;
                ++end;
            }
            surface.SelectObject(Brush::MakeSolid(BridgeTemperatureColour((band + 0.5) / kBands)));
            surface.Rectangle(v.left + i * kBlock, v.top + j * kBlock, v.left + end * kBlock + 1,
                              v.top + (j + 1) * kBlock + 1);
            i = end;
        }
    }
    // Isotherms at the band limits: marching squares over the sample centres.
    surface.SelectObject(Pen{PenStyle::Solid, 1, Rgb(60, 60, 60)});
    auto at = [&](int i, int j) {
        return samples[static_cast<std::size_t>(i) + static_cast<std::size_t>(columns) * j];
    };
    for (int level = 1; level < kBands; ++level) {
        const double iso = scale.low + level * scale.step();
        for (int j = 0; j + 1 < rows; ++j)
            for (int i = 0; i + 1 < columns; ++i) {
                const double c[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
                if (std::isnan(c[0]) || std::isnan(c[1]) || std::isnan(c[2]) || std::isnan(c[3]))
                    continue;
                // Crossings on the four sides of the square, in pixels.
                const double px[4] = {0, 1, 1, 0}, py[4] = {0, 0, 1, 1};
                double cross[4][2];
                int n = 0;
                for (int e = 0; e < 4; ++e) {
                    const int a = e, b = (e + 1) % 4;
                    if ((c[a] < iso) == (c[b] < iso))
                        continue;
                    const double f = (iso - c[a]) / (c[b] - c[a]);
                    cross[n][0] = v.left + (i + px[a] + f * (px[b] - px[a])) * kBlock + kBlock / 2.0;
                    cross[n][1] = v.top + (j + py[a] + f * (py[b] - py[a])) * kBlock + kBlock / 2.0;
                    ++n;
                }
                for (int k = 0; k + 1 < n; k += 2) {
                    surface.MoveTo(static_cast<int>(cross[k][0]), static_cast<int>(cross[k][1]));
                    surface.LineTo(static_cast<int>(cross[k + 1][0]), static_cast<int>(cross[k + 1][1]));
                }
            }
    }
}

} // namespace

void DrawBridgeDetail(DrawingSurface& surface, const BridgeModel& model, const BridgeResult* result,
                      const BridgeView& v) {
    if (surface.Discards())
        return;
    const bool field = result && result->ok && !result->field.temperature.empty();
    // The environments' names where their rectangles meet the view.
    surface.SetTextColor(Rgb(90, 90, 90));
    for (const BridgeEnvironment& e : model.environments) {
        const double cx = (std::max(e.box.x, v.x0) + std::min(e.box.right(), v.x1)) / 2;
        const double cy = (std::max(e.box.y, v.y0) + std::min(e.box.top(), v.y1)) / 2;
        if (cx > v.x0 && cx < v.x1 && cy > v.y0 && cy < v.y1)
            surface.TextOut(std::max(v.left, v.PixelX(cx) - 30), v.PixelY(cy) - 8,
                            Format("%s %.1f℃", e.name.c_str(), e.temperature));
    }
    if (!field) {
        for (const BridgeSolid& s : model.solids) {
            surface.SelectObject(Pen{PenStyle::Null, 1, kBlack});
            surface.SelectObject(Brush::MakeSolid(BridgeMaterialColour(s.material)));
            surface.Rectangle(v.PixelX(s.box.x), v.PixelY(s.box.top()), v.PixelX(s.box.right()) + 1,
                              v.PixelY(s.box.y) + 1);
        }
    } else {
        DrawField(surface, model, *result, v, FieldScale(model));
    }
    // The outlines of the solids, over the field.
    surface.SelectObject(Pen{PenStyle::Solid, 1, kBlack});
    surface.SelectObject(Brush{Brush::Kind::Null, HatchStyle::Horizontal, kWhite});
    for (const BridgeSolid& s : model.solids)
        surface.Rectangle(v.PixelX(s.box.x), v.PixelY(s.box.top()), v.PixelX(s.box.right()) + 1,
                          v.PixelY(s.box.y) + 1);
    if (field) {
        if (const BridgeSurfaceMinimum* coldest = result->MinimumOf(0)) {
            const int px = v.PixelX(coldest->x), py = v.PixelY(coldest->y);
            surface.SelectObject(Pen{PenStyle::Solid, 2, kBlue});
            surface.MoveTo(px - 8, py - 8);
            surface.LineTo(px + 9, py + 9);
            surface.MoveTo(px - 8, py + 8);
            surface.LineTo(px + 9, py - 9);
            surface.SetTextColor(kBlue);
            surface.TextOut(px + 10, py + 4, Format("θsi,min %.2f℃", coldest->temperature));
        }
    }
    surface.SetTextColor(kBlack);
}

void DrawBridgePicture(DrawingSurface& surface, const BridgeModel& model, const BridgeResult* result,
                       int width, int height, bool withFigures) {
    if (surface.Discards())
        return;
    const int panel = std::min(560, width / 2);
    const BridgeView view = FitBridgeView(model, 10, 10, width - panel - 20, height - 20);
    DrawBridgeDetail(surface, model, result, view);
    int x = width - panel, y = 14;
    surface.SetTextColor(kBlack);
    for (std::size_t k = 0; k < model.materials.size(); ++k) {
        surface.SelectObject(Pen{PenStyle::Solid, 1, kBlack});
        surface.SelectObject(Brush::MakeSolid(BridgeMaterialColour(static_cast<int>(k))));
        surface.Rectangle(x, y + 2, x + 14, y + 14);
        const BridgeMaterial& m = model.materials[k];
        surface.TextOut(
            x + 20, y,
            Format("%s  λ = %.4g W/(m·K)%s", m.name.c_str(), m.conductivity,
                   m.correctionFactor > 0 ? Format("（a = %.2f）", m.correctionFactor).c_str() : ""));
        y += 20;
    }
    if (!result || !result->ok)
        return;
    // The legend: one box per band, warm at the top.
    y += 10;
    const Scale scale = FieldScale(model);
    surface.SelectObject(Pen{PenStyle::Null, 1, kBlack});
    const int legendTop = y;
    for (int band = kBands - 1; band >= 0; --band) {
        surface.SelectObject(Brush::MakeSolid(BridgeTemperatureColour((band + 0.5) / kBands)));
        surface.Rectangle(x, y, x + 24, y + 13);
        if (band % 2 == 0)
            surface.TextOut(x + 30, y - 1,
                            Format("%.1f ～ %.1f℃", scale.low + band * scale.step(),
                                   scale.low + (band + 1) * scale.step()));
        y += 13;
    }
    surface.SelectObject(Pen{PenStyle::Solid, 1, kBlack});
    surface.SelectObject(Brush{Brush::Kind::Null, HatchStyle::Horizontal, kWhite});
    surface.Rectangle(x, legendTop, x + 25, y + 1);
    y += 14;
    if (!withFigures)
        return;
    for (const std::string& line : BridgeSummaryLines(model, *result)) {
        if (y > height - 18)
            break;
        surface.TextOut(x, y, line);
        y += 19;
    }
}

} // namespace zelvin
