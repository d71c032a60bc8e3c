#include "engine/TempField.h"

#include "platform/DrawingSurface.h"
#include "platform/Pixel.h"
#include "platform/SlowDrawPause.h"

#include <algorithm>
#include <cstdio>

namespace zelvin {

void TempField::DrawProfile(DrawingSurface& surface, const ViewGeometry& view, int hour,
                            std::span<const double> nodes) const {
    if (surface.Discards()) { // nothing is kept: no texts to format, no lines to place
        if (slowDraw)
            for (int pass = 0; pass < 2; ++pass)
                SlowDrawPause(30, &surface);
        return;
    }
    const Pen blue{PenStyle::Solid, 1, kBlue};
    const Pen red{PenStyle::Solid, 1, kRed};
    const Pen black{PenStyle::Solid, 1, kBlack};
    const Pen oldPen = surface.SelectObject(blue);
    surface.SetROP2(RasterOp::CopyPen);

    const Layer& first = layerSet.layers[0];
    const float y0 = static_cast<float>(view.layerOriginY);
    char text[64];

    // The marks follow the first layer's drawing height, which a damaged file can set to anything.
    const int yMin = ToPixel(y0 + first.yBottom - 50.0f);
    surface.MoveTo(20, yMin);
    surface.LineTo(80, yMin);
    surface.SetTextColor(kBlack);
    std::snprintf(text, sizeof text, "Min %5.2f ℃ ", static_cast<double>(hourlyMin));
    surface.TextOut(10, yMin - 20, text);

    const int yMax = ToPixel(y0 + first.yTop + 50.0f);
    surface.MoveTo(20, yMax);
    surface.LineTo(80, yMax);
    std::snprintf(text, sizeof text, "Max %5.2f ℃ ", static_cast<double>(hourlyMax));
    surface.TextOut(10, yMax - 20, text);

    // A day without any swing has no scale: the profile lies on the lower mark.
    const float span = hourlyMax - hourlyMin;
    const float p = span > 0.0f ? static_cast<float>(yMin - yMax) / span : 0.0f;
    const float xs = view.viewScale;
    // No more nodes than given (a model whose grid was not built gives none).
    const int n = std::max(std::min({columnCount, kMaxColumns, static_cast<int>(nodes.size()) - 2}), -2);

    // Both passes draw the same line through every node, each as one polyline.
    std::array<PixelPoint, kMaxColumns + 2> points;
    for (int m = 0; m <= n + 1; ++m)
        points[static_cast<std::size_t>(m)] = {
            ToPixel(nodeX[m] / xs),
            yMin - ToPixel((static_cast<float>(nodes[static_cast<std::size_t>(m)]) - hourlyMin) * p)};
    const std::span<const PixelPoint> profile(points.data(), static_cast<std::size_t>(n + 2));
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            surface.SelectObject(hour < 12 ? red : black);
        surface.Polyline(profile);
        if (slowDraw)
            SlowDrawPause(30, &surface);
    }
    surface.SelectObject(oldPen);
}

} // namespace zelvin
