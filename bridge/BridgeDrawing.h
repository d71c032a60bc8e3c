#pragma once
// The picture of a bridge: the rectangles to scale, the temperature field as a banded colour
// map with its isotherms and legend, the coldest inner-surface point and the figures.
#include "bridge/BridgeResult.h"
#include "platform/Colour.h"

namespace zelvin {

class DrawingSurface;

// Where the detail is drawn and at what scale: pixel = origin + (mm - model corner) * scale,
// y upward in the model and downward on the surface.
struct BridgeView {
    int left = 0, top = 0, width = 0, height = 0; // the drawing area, pixels
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;        // the model area shown, mm
    double scale = 1;                             // pixels per mm

    int PixelX(double x) const;
    int PixelY(double y) const;
    double ModelX(int px) const;
    double ModelY(int py) const;
};

// The view that fits the solids (with a margin for the environments) into the area.
BridgeView FitBridgeView(const BridgeModel& model, int left, int top, int width, int height);

// The colour of material `index` (a fixed palette) and of a temperature on the field's scale.
Colour BridgeMaterialColour(int index);
Colour BridgeTemperatureColour(double share); // 0 coldest .. 1 warmest

// The detail in `view`; with a result, its field, isotherms and coldest point over it.
void DrawBridgeDetail(DrawingSurface& surface, const BridgeModel& model, const BridgeResult* result,
                      const BridgeView& view);
// The whole picture: the detail on the left, the legend and the figures on the right (without
// the figures when `withFigures` is false: a calculation sheet states them in its own table).
void DrawBridgePicture(DrawingSurface& surface, const BridgeModel& model, const BridgeResult* result,
                       int width, int height, bool withFigures = true);

} // namespace zelvin
