#include "engine/LayerDrawing.h"

#include "engine/Rect.h"
#include "platform/DrawingSurface.h"
#include "platform/Pixel.h"

#include <algorithm>

namespace zelvin {

namespace {

Pen OutlinePen(const Layer& layer, const ViewGeometry& view) {
    // Pen styles beyond the known ones are drawn solid.
    const int style = layer.outlineStyle <= static_cast<int>(PenStyle::InsideFrame) ? layer.outlineStyle : 0;
    return Pen{static_cast<PenStyle>(style), 1, view.colourTable[0]};
}

Brush FillBrush(const Layer& layer, const ViewGeometry& view) {
    const int p = layer.fillPattern;
    switch (p) {
    case 1:
        return Brush::MakeHatch(HatchStyle::ForwardDiagonal, view.colourTable[1]);
    case 2:
        return Brush::MakeHatch(HatchStyle::BackwardDiagonal, view.colourTable[2]);
    case 3:
        return Brush::MakeHatch(HatchStyle::DiagonalCross, view.colourTable[3]);
    case 4:
        return Brush::MakeHatch(HatchStyle::Cross, view.colourTable[4]);
    case 5:
        return Brush::MakeHatch(HatchStyle::Vertical, view.colourTable[5]);
    case 6:
        return Brush::MakeHatch(HatchStyle::Horizontal, view.colourTable[6]);
    case 7:
        return Brush::MakeHatch(HatchStyle::ForwardDiagonal, view.colourTable[7]);
    default:
        return Brush::MakeSolid(kWhite);
    }
}

// Vertical lines between the columns and horizontal lines between the rows of the layer.
// A damaged file can ask for more divisions than any layer can have; no more lines are drawn
// than the layer dialog admits, so drawing such a layer ends.
constexpr long long kMostGridLines = 1000;

void DrawGridLines(DrawingSurface& surface, const Layer& layer, int left, int top, int right, int bottom) {
    if (layer.divisions > 1) {
        const long long divisions = std::min<long long>(layer.divisions, kMostGridLines);
        for (long long k = 1; k < divisions; ++k) {
            const int x = static_cast<int>(left + (static_cast<long long>(right - left) * k) / divisions);
            surface.MoveTo(x, top);
            surface.LineTo(x, bottom);
        }
    }
    if (layer.rowDivisions > 1) {
        const long long rows = std::min<long long>(layer.rowDivisions, kMostGridLines);
        for (long long k = 1; k < rows; ++k) {
            const int y = static_cast<int>(top + (static_cast<long long>(bottom - top) * k) / rows);
            surface.MoveTo(left, y);
            surface.LineTo(right, y);
        }
    }
}

} // namespace

void DrawLayer(DrawingSurface& surface, const Layer& layer, const ViewGeometry& view, bool grid) {
    const Pen oldPen = surface.SelectObject(OutlinePen(layer, view));
    const Brush oldBrush = surface.SelectObject(FillBrush(layer, view));
    surface.SetROP2(RasterOp::CopyPen);

    // Screen position, rounded to the nearest pixel.
    const int left = ToPixel(layer.xLeft / view.viewScale - static_cast<float>(view.visibleLeft) + 0.5f);
    const int right = ToPixel(layer.xRight / view.viewScale - static_cast<float>(view.visibleLeft) + 0.5f);
    const int top = ToPixel(static_cast<float>(view.layerOriginY) + layer.yTop + 0.5f);
    const int bottom = ToPixel(static_cast<float>(view.layerOriginY) + layer.yBottom + 0.5f);
    surface.Rectangle(left, top + 1, right + 1, bottom);

    const Colour oldText = surface.SetTextColor(kBlack);
    surface.TextOut(10, (top + bottom) / 2, "室 内");
    surface.SetTextColor(oldText);

    if (grid)
        DrawGridLines(surface, layer, left, top, right, bottom);

    surface.SelectObject(oldPen);
    surface.SelectObject(oldBrush);
}

void DrawLayerSet(DrawingSurface& surface, const Rect& layers, const ViewGeometry& view, bool grid) {
    const int count = UsedSlots(layers);
    for (int i = 0; i < count; ++i) {
        if (!IsDeletedSlot(layers, i))
            DrawLayer(surface, layers.layers[i], view, grid);
    }
}

void DrawLayerHighlight(DrawingSurface& surface, Layer& layer, const ViewGeometry& view) {
    layer.yTop = 50.0f;
    layer.yBottom = 550.0f;

    // A fill pattern beyond the colour table is shown white.
    const Colour fill =
        layer.fillPattern < view.colourTable.size() ? view.colourTable[layer.fillPattern] : kWhite;
    const Pen oldPen = surface.SelectObject(OutlinePen(layer, view));
    const Brush oldBrush = surface.SelectObject(Brush::MakeSolid(fill));
    surface.SetROP2(RasterOp::CopyPen);

    // Truncated, not rounded, as the hit test places the layer.
    const int left = ToPixel(layer.xLeft / view.viewScale - static_cast<float>(view.visibleLeft));
    const int right = ToPixel(layer.xRight / view.viewScale - static_cast<float>(view.visibleLeft));
    const int top = ToPixel(static_cast<float>(view.layerOriginY) + layer.yTop);
    const int bottom = ToPixel(static_cast<float>(view.layerOriginY) + layer.yBottom);
    surface.Rectangle(left, top + 1, right + 1, bottom);
    DrawGridLines(surface, layer, left, top, right, bottom);

    surface.SelectObject(oldPen);
    surface.SelectObject(oldBrush);
}

} // namespace zelvin
