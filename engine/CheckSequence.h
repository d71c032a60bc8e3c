#pragma once
#include "engine/CheckStatus.h"

namespace zelvin {

class TempField;
class RunObserver;

// Which operation runs the four checks: their failure texts differ.
enum class CheckCaller { TemperatureRun, KAndDListing };

// Arrange, GeometricCheck, CoordinatesCheck and BoundaryCheck, the observer (when given) told
// before and after each (RunObserver::CheckStarted, CheckPassed); passed when all passed, else
// the failure messages of the first that failed.
CheckStatus RunCheckSequence(TempField& field, CheckCaller caller, RunObserver* observer);

} // namespace zelvin
