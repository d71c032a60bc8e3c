#pragma once

namespace zelvin {

class TempField;

// The checks a temperature run and the K and D listing go through before they compute, in
// this order (RunCheckSequence).
enum class RunCheck { Arrange, Geometry, Coordinates, Boundary };

// What a run shows while it goes, told by the engine, which itself draws and shows nothing:
// before and after each check that passes, at the start of every simulated day and at every
// full hour (the field's temperatures being those of that moment). A check that fails is told
// only before; its refusal comes back as a value. Every hook does nothing unless overridden.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    virtual void CheckStarted(RunCheck) {}
    virtual void CheckPassed(RunCheck) {}
    virtual void DayStarted(TempField&, int /*day*/) {}
    virtual void HourReached(TempField&, int /*day*/, int /*hour*/) {}
};

} // namespace zelvin
