#include "engine/CheckSequence.h"
#include "engine/SteadyIndices.h"
#include "engine/TempField.h"
#include "platform/DrawingSurface.h"
#include "platform/Messages.h"

#include <cstdio>

namespace zelvin {

namespace {

float Thickness(const LayerRecord& layer) {
    return static_cast<float>((layer.xRight - layer.xLeft) * 0.001);
}

} // namespace

SteadyIndices ComputeSteadyIndices(const TempField& field) {
    SteadyIndices out;
    out.layerCount = UsedSlots(field.layerSet);
    out.Rin = 1.0f / field.innerCoefficient;
    out.Rout = 1.0f / field.outerCoefficient;
    float d = 0.0f;
    float r0 = out.Rin;
    for (int i = 0; i < out.layerCount; ++i) {
        const LayerRecord& layer = field.layerSet.layers[i];
        const float t = Thickness(layer);
        const float r = t / layer.conductivity;
        const float s = layer.storageCoefficient;
        const float rs = r * s;
        out.layers[i] = {r, s, rs};
        d += rs;
        r0 += r;
    }
    r0 += out.Rout;
    out.D = d;
    out.R0 = r0;
    out.K = 1.0f / r0;
    return out;
}

void TempField::ComputeInertiaAndK() {
    const int n = UsedSlots(layerSet);
    float d = 0.0f;
    float r = 1.0f / innerCoefficient + 1.0f / outerCoefficient;
    for (int i = 0; i < n; ++i) {
        const LayerRecord& layer = layerSet.layers[i];
        const float ri = Thickness(layer) / layer.conductivity;
        d += ri * layer.storageCoefficient;
        r += ri;
    }
    inertiaD = d;
    coefficientK = 1.0f / r;
}

int TempField::ListKAndD(DrawingSurface& surface) {
    ScopedWaitCursor wait;
    if (!CheckSectionPresent())
        return 0;
    if (!RunCheckSequence(*this, surface, CheckCaller::KAndDListing))
        return 0;
    if (!ValidateForCalculation())
        return 0;

    const SteadyIndices ix = ComputeSteadyIndices(*this);
    const int n = ix.layerCount;

    // Clear the result panel and the last progress text.
    const Pen oldPen = surface.SelectObject(Pen{PenStyle::Solid, 1, Rgb(255, 255, 255)});
    const Brush oldBrush = surface.SelectObject(Brush::MakeSolid(Rgb(255, 255, 255)));
    surface.SetROP2(RasterOp::CopyPen);
    surface.Rectangle(420, 10, 1500, 630);
    surface.SetTextColor(Rgb(255, 255, 255));
    surface.TextOut(10, 10, " 检查各个矩形的边界条件   ");
    surface.SelectObject(oldPen);
    surface.SelectObject(oldBrush);

    char text[128];
    auto put = [&](int x, int y) { surface.TextOut(x, y, text); };
    auto f = [](float v) { return static_cast<double>(v); };

    surface.SetTextColor(Rgb(255, 0, 0));
    for (int i = 1; i <= n; ++i) {
        const SteadyIndices::Layer& l = ix.layers[i - 1];
        std::snprintf(text, sizeof text, " 第 %d 层 R=%6.3f  S=%6.3f  RS=%6.3f ", i, f(l.R), f(l.S), f(l.RS));
        put(500, 100 + 20 * i);
    }
    std::snprintf(text, sizeof text, " 热惰性 D =%6.3f ", f(ix.D));
    put(480, 120 + 20 * n);

    surface.SetTextColor(Rgb(0, 0, 255));
    std::snprintf(text, sizeof text, " 内表面空气 R=%6.3f  ", f(ix.Rin));
    put(500, 160 + 20 * n);
    for (int i = 1; i <= n; ++i) {
        std::snprintf(text, sizeof text, " 第 %d 层 R=%6.3f ", i, f(ix.layers[i - 1].R));
        put(500, 160 + 20 * n + 20 * i);
    }
    std::snprintf(text, sizeof text, " 外表面空气 R=%6.3f  ", f(ix.Rout));
    put(500, 180 + 40 * n);
    std::snprintf(text, sizeof text, " 传热阻  R0 =%6.3f ", f(ix.R0));
    put(480, 200 + 40 * n);
    std::snprintf(text, sizeof text, " 传热系数 K =%6.3f ", f(ix.K));
    put(480, 220 + 40 * n);
    return 1;
}

} // namespace zelvin
