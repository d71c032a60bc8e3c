#include "engine/RunObserver.h"

#include "engine/LayerDrawing.h"
#include "engine/TempField.h"
#include "platform/DrawingSurface.h"

#include <cstdio>

namespace zelvin {

void SurfaceRunObserver::DayStarted(TempField& field, int) {
    DrawLayerSet(surface_, field.layerSet, view_, false);
}

void SurfaceRunObserver::HourReached(TempField& field, int day, int hour) {
    char text[64];
    std::snprintf(text, sizeof text, " 第 %d 天 %02d 点  ", day, hour);
    surface_.SetTextColor(kRed);
    surface_.TextOut(100, 30, text);
    field.DrawProfile(surface_, view_, hour, field.solver.temperatures());
    surface_.SetTextColor(kWhite);
    surface_.TextOut(100, 30, text);
    surface_.Present();
}

} // namespace zelvin
