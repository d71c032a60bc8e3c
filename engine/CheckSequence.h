#pragma once

namespace zelvin {

class TempField;
class DrawingSurface;

// Which operation runs the four checks: their progress and failure texts differ.
enum class CheckCaller { TemperatureRun, KAndDListing };

// Arrange, GeometricCheck, CoordinatesCheck and BoundaryCheck with their progress texts at
// (10, 10) in red; 1 when all passed, 0 after the failure message of the first that failed.
// The temperature run erases each text after its step; the listing leaves the last one.
int RunCheckSequence(TempField& field, DrawingSurface& surface, CheckCaller caller);

} // namespace zelvin
