#include "engine/CheckSequence.h"

#include "engine/TempField.h"
#include "platform/DrawingSurface.h"
#include "platform/Messages.h"

#include <cstdio>

namespace zelvin {

namespace {} // namespace

int RunCheckSequence(TempField& field, DrawingSurface& surface, CheckCaller caller) {
    const bool run = caller == CheckCaller::TemperatureRun;
    const char* texts[4] = {" 各个矩形从左右排序 ", " 检查各个矩形的几何条件 ", " 检查计算点坐标 　　　 ",
                            run ? " 检查各矩形的边界条件   " : " 检查各个矩形的边界条件   "};
    for (int step = 0; step < 4; ++step) {
        surface.SetTextColor(kRed);
        surface.TextOut(10, 10, texts[step]);
        int ok = 1;
        switch (step) {
        case 0:
            ok = field.Arrange();
            break;
        case 1:
            ok = field.GeometricCheck();
            if (!ok)
                ShowMessage("GeomatricCheck Fail", MessageKind::warning);
            break;
        case 2:
            ok = field.CoordinatesCheck();
            if (!ok) {
                if (run) {
                    char text[64];
                    std::snprintf(text, sizeof text, "COLUMS = %d 超过 200 个 ", field.columnCount);
                    ShowMessage(text, MessageKind::warning);
                } else {
                    ShowMessage("CoordinatesCheck Fail", MessageKind::warning);
                }
            }
            break;
        default:
            ok = field.BoundaryCheck();
            break;
        }
        if (!ok)
            return 0;
        if (run) {
            surface.SetTextColor(kWhite);
            surface.TextOut(10, 10, texts[step]);
        }
    }
    return 1;
}

} // namespace zelvin
