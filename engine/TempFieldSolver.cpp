#include "engine/TempField.h"

#include "platform/DrawingSurface.h"
#include "platform/Pixel.h"
#include "platform/SlowDrawPause.h"

#include <cstdio>

namespace zelvin {

void TempField::SetUpSolver() {
    surfaceCoefficient[0] = innerCoefficient;
    surfaceCoefficient[1] = outerCoefficient;
    dailyHeat[0] = 0.0f;
    dailyHeat[1] = 0.0f;
    const int last = columnCount + 1 < kNodeCount ? columnCount + 1 : kNodeCount - 1;
    for (int m = 0; m <= last; ++m) {
        previousTemperature[m] = hourlyMin;
        temperature[m] = hourlyMin;
    }
    timeStep = 1.0f / 12.0f;
}

void TempField::BuildBaseMatrix() {
    const int n = columnCount;
    if (n < 1 || n > kMaxColumns)
        return;
    const double hL = surfaceCoefficient[0];
    const double hR = surfaceCoefficient[1];
    // Surface film in series with the surface half cell.
    const double uL = conductance[0] * hL / (conductance[0] + hL);
    const double uR = conductance[n] * hR / (conductance[n] + hR);
    if (n == 1) {
        // One interior node carries both films.
        baseMatrix[1] = {0.0, -uL - uR - capacity[1], 0.0, -capacity[1]};
        return;
    }
    baseMatrix[1] = {0.0, -uL - conductance[1] - capacity[1], conductance[1], -capacity[1]};
    for (int m = 2; m <= n - 1; ++m)
        baseMatrix[m] = {conductance[m - 1], -conductance[m - 1] - conductance[m] - capacity[m],
                         conductance[m], -capacity[m]};
    baseMatrix[n] = {conductance[n - 1], -conductance[n - 1] - uR - capacity[n], 0.0, -capacity[n]};
}

void TempField::Step(double tL, double hL, double tR, double hR) {
    const int n = columnCount;
    if (n < 1 || n > kMaxColumns)
        return;
    auto& w = workMatrix;
    for (int m = 1; m <= n; ++m) {
        w[m][0] = baseMatrix[m][0];
        w[m][1] = baseMatrix[m][1];
        w[m][2] = baseMatrix[m][2];
        w[m][3] = baseMatrix[m][3] * previousTemperature[m];
    }
    const double q0 = conductance[0];
    const double qn = conductance[n];
    const double uL = q0 * hL / (q0 + hL);
    const double uR = qn * hR / (qn + hR);
    w[1][3] -= uL * tL;
    w[n][3] -= uR * tR;
    if (n == 1) {
        w[1][1] = -uL - uR - capacity[1];
    } else {
        w[1][1] = -uL - conductance[1] - capacity[1];
        w[n][1] = -conductance[n - 1] - uR - capacity[n];
    }

    // Thomas algorithm, in place.
    for (int m = 1; m <= n - 1; ++m) {
        w[m][3] /= w[m][1];
        w[m][2] /= w[m][1];
        w[m][1] = 1.0;
        w[m + 1][1] -= w[m + 1][0] * w[m][2];
        w[m + 1][3] -= w[m + 1][0] * w[m][3];
    }
    w[n][3] /= w[n][1];
    for (int m = n - 1; m >= 1; --m)
        w[m][3] -= w[m][2] * w[m + 1][3];

    for (int m = 1; m <= n; ++m)
        temperature[m] = w[m][3];
    temperature[0] = (temperature[1] * q0 + tL * hL) / (hL + q0);
    temperature[n + 1] = (temperature[n] * qn + tR * hR) / (hR + qn);
    for (int m = 0; m <= n + 1; ++m)
        previousTemperature[m] = temperature[m];
}

void TempField::DrawProfile(DrawingSurface& surface, const ViewGeometry& view, int hour) {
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

    const LayerRecord& first = layerSet.layers[0];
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
    const int n = columnCount < kMaxColumns ? columnCount : kMaxColumns;

    // Both passes draw the same line through every node, each as one polyline.
    std::array<PixelPoint, kMaxColumns + 2> points;
    for (int m = 0; m <= n + 1; ++m)
        points[static_cast<std::size_t>(m)] = {
            ToPixel(nodeX[m] / xs), yMin - ToPixel((static_cast<float>(temperature[m]) - hourlyMin) * p)};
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
