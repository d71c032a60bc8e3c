#include "engine/CheckSequence.h"

#include "engine/RunObserver.h"
#include "engine/TempField.h"

#include <cstdio>

namespace zelvin {

CheckStatus RunCheckSequence(TempField& field, CheckCaller caller, RunObserver* observer) {
    const bool run = caller == CheckCaller::TemperatureRun;
    for (const RunCheck check :
         {RunCheck::Arrange, RunCheck::Geometry, RunCheck::Coordinates, RunCheck::Boundary}) {
        if (observer)
            observer->CheckStarted(check);
        CheckStatus status;
        switch (check) {
        case RunCheck::Arrange:
            field.Arrange();
            break;
        case RunCheck::Geometry:
            status = field.GeometricCheck();
            if (!status)
                status = std::move(status).Then("GeomatricCheck Fail");
            break;
        case RunCheck::Coordinates:
            if (!field.CoordinatesCheck()) {
                if (run) {
                    char text[64];
                    std::snprintf(text, sizeof text, "COLUMS = %d 超过 200 个 ", field.columnCount);
                    status = CheckStatus::Refused(text);
                } else {
                    status = CheckStatus::Refused("CoordinatesCheck Fail");
                }
            }
            break;
        case RunCheck::Boundary:
            field.BoundaryCheck();
            break;
        }
        if (!status)
            return status;
        if (observer)
            observer->CheckPassed(check);
    }
    return {};
}

} // namespace zelvin
