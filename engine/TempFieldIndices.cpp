#include "engine/CheckSequence.h"
#include "engine/SteadyIndices.h"
#include "engine/TempField.h"

#include "engine/BoundaryBounds.h"
#include "engine/LayerBounds.h"
#include "platform/DrawingSurface.h"
#include "platform/Messages.h"

#include <cstdio>

namespace zelvin {

void TempField::ComputeInertiaAndK(const DesignSection& section, const DesignConditions& conditions) {
    const SteadyIndices indices =
        ComputeSteadyIndices(layerSet, section, conditions.innerCoefficient, conditions.outerCoefficient);
    inertiaD = indices.D;
    coefficientK = indices.K;
}

int TempField::ListKAndD(const DesignSection& section, DrawingSurface& surface) {
    ScopedWaitCursor wait;
    // R, S, D and K do not need the grid: layers without divisions are listed too.
    if (!CheckLayersPresent())
        return 0;
    if (!RefuseOutsideBounds(layerSet, false) ||
        !RefuseBoundaryOutsideBounds(BoundaryFigures::Of(*this), true))
        return 0;
    if (!RunCheckSequence(*this, surface, CheckCaller::KAndDListing))
        return 0;
    if (!ValidateForIndices())
        return 0;

    const SteadyIndices ix = ComputeSteadyIndices(*this, section);
    const int n = ix.layerCount;

    // Clear the result panel and the last progress text.
    const Pen oldPen = surface.SelectObject(Pen{PenStyle::Solid, 1, kWhite});
    const Brush oldBrush = surface.SelectObject(Brush::MakeSolid(kWhite));
    surface.SetROP2(RasterOp::CopyPen);
    surface.Rectangle(420, 10, 1500, 630);
    surface.SetTextColor(kWhite);
    surface.TextOut(10, 10, " 检查各个矩形的边界条件   ");
    surface.SelectObject(oldPen);
    surface.SelectObject(oldBrush);

    char text[128];
    auto put = [&](int x, int y) { surface.TextOut(x, y, text); };
    auto f = [](float v) { return static_cast<double>(v); };

    surface.SetTextColor(kRed);
    for (int i = 1; i <= n; ++i) {
        const SteadyIndices::Layer& l = ix.layers[i - 1];
        std::snprintf(text, sizeof text, " 第 %d 层 R=%6.3f  S=%6.3f  RS=%6.3f ", i, f(l.R), f(l.S), f(l.RS));
        put(500, 100 + 20 * i);
    }
    std::snprintf(text, sizeof text, " 热惰性 D =%6.3f ", f(ix.D));
    put(480, 120 + 20 * n);

    surface.SetTextColor(kBlue);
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
