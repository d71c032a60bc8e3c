#pragma once
#include "engine/ViewGeometry.h"

namespace zelvin {

class DrawingSurface;
class TempField;

// What a run of simulated days shows while it goes. The days call it at the start of every
// day and at every full hour, the field's temperatures being those of that moment; the days
// themselves draw nothing and show nothing.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    virtual void DayStarted(TempField& field, int day) = 0;
    virtual void HourReached(TempField& field, int day, int hour) = 0;
};

// What the window shows during a run, drawn on a view surface: the layer set at the start of
// every day, the day and hour text and the temperature profile every hour.
class SurfaceRunObserver : public RunObserver {
  public:
    SurfaceRunObserver(DrawingSurface& surface, const ViewGeometry& view) : surface_(surface), view_(view) {}
    void DayStarted(TempField& field, int day) override;
    void HourReached(TempField& field, int day, int hour) override;

  private:
    DrawingSurface& surface_;
    ViewGeometry view_;
};

} // namespace zelvin
