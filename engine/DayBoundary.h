#pragma once

namespace zelvin {

// Fluid temperatures on both sides of the section for one solver step.
struct StepBoundary {
    double inner; // indoor air, at the inner surface coefficient
    double outer; // sol-air (or the excitation), at the outer surface coefficient
};

// What drives the simulated days: the temperature run's design day or a single harmonic.
class DayBoundary {
  public:
    virtual ~DayBoundary() = default;
    // At 00:00 of every simulated day, before its first step.
    virtual void StartDay() = 0;
    // The boundary of the step that ends at sample k = stepsPerHour * hour + j (j = 1..steps).
    virtual StepBoundary At(int hour, int j) = 0;
};

} // namespace zelvin
