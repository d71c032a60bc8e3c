#include "document/SurfaceRunObserver.h"

#include "document/TemperatureProfile.h"
#include "engine/LayerDrawing.h"
#include "engine/TempField.h"
#include "platform/DrawingSurface.h"

#include <cstdio>

namespace zelvin {

const char* SurfaceRunObserver::CheckText(CheckCaller caller, RunCheck check) {
    switch (check) {
    case RunCheck::Arrange:
        return " 各个矩形从左右排序 ";
    case RunCheck::Geometry:
        return " 检查各个矩形的几何条件 ";
    case RunCheck::Coordinates:
        return " 检查计算点坐标 　　　 ";
    case RunCheck::Boundary:
        break;
    }
    return caller == CheckCaller::TemperatureRun ? " 检查各矩形的边界条件   " : " 检查各个矩形的边界条件   ";
}

void SurfaceRunObserver::CheckStarted(RunCheck check) {
    surface_.SetTextColor(kRed);
    surface_.TextOut(10, 10, CheckText(caller_, check));
}

void SurfaceRunObserver::CheckPassed(RunCheck check) {
    if (caller_ != CheckCaller::TemperatureRun)
        return;
    surface_.SetTextColor(kWhite);
    surface_.TextOut(10, 10, CheckText(caller_, check));
}

void SurfaceRunObserver::DayStarted(TempField& field, int) {
    DrawLayerSet(surface_, field.layerSet, view_, false);
}

void SurfaceRunObserver::HourReached(TempField& field, int day, int hour) {
    char text[64];
    std::snprintf(text, sizeof text, " 第 %d 天 %02d 点  ", day, hour);
    surface_.SetTextColor(kRed);
    surface_.TextOut(100, 30, text);
    DrawTemperatureProfile(surface_, field, view_, hour, field.solver.temperatures());
    surface_.SetTextColor(kWhite);
    surface_.TextOut(100, 30, text);
    surface_.Present();
}

} // namespace zelvin
