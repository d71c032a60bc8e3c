#pragma once
// What the window shows while a temperature run or the K and D listing goes, drawn on a view.
#include "engine/CheckSequence.h"
#include "engine/RunObserver.h"
#include "engine/ViewGeometry.h"

namespace zelvin {

class DrawingSurface;

// Each check's progress text at (10, 10) in red before it runs (the run erases it in white
// once it passed; the listing leaves it), the layer set at the start of every day, the day and
// hour text and the temperature profile every hour.
class SurfaceRunObserver : public RunObserver {
  public:
    SurfaceRunObserver(DrawingSurface& surface, const ViewGeometry& view,
                       CheckCaller caller = CheckCaller::TemperatureRun)
        : surface_(surface), view_(view), caller_(caller) {}
    void CheckStarted(RunCheck check) override;
    void CheckPassed(RunCheck check) override;
    void DayStarted(TempField& field, int day) override;
    void HourReached(TempField& field, int day, int hour) override;

    // The progress text of `check` as `caller` words it.
    static const char* CheckText(CheckCaller caller, RunCheck check);

  private:
    DrawingSurface& surface_;
    ViewGeometry view_;
    CheckCaller caller_;
};

} // namespace zelvin
