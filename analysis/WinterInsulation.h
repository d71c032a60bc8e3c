#pragma once
// Winter insulation of a wall or roof by the inner-surface temperature difference, with the
// surface condensation check against the dew point of the indoor air (GB 50176-2016):
//   θi   = ti − Ri/R0 · (ti − te)            (3.4.16, 5.1.2 walls, 5.2.2 roofs)
//   Δt   = ti − θi ≤ [Δt]                    (表5.1.1 walls, 表5.2.1 roofs: basic comfort, or
//                                             ti − td where no condensation is asked for)
//   Rmin = (ti − te)/[Δt] · Ri − (Ri + Re)   (5.1.3, 5.2.3: θi = ti − [Δt] solved for R)
//   R    ≥ ε1 · ε2 · Rmin                    (5.1.4, 5.2.4: ε1 by density, ε2 by what the
//                                             outer surface faces)
//   θi ≥ td when te < 0.9 °C                 (7.2.1 asks for the check, 7.2.3 for the remedy)
// te by D from table 3.2.2 (OutdoorTemperatureByInertia), Ri and Re from B.4.
#include "analysis/WinterRules.h"
#include "analysis/WinterSection.h"

#include <string>

namespace zelvin {

enum class WinterTarget { Comfort, NoCondensation };

struct WinterInsulationInput {
    double indoorTemperature = 18; // ti, deg C
    double indoorHumidity = 60;    // phi_i, %
    double outdoorTemperature = 0; // te, deg C
    WinterTarget target = WinterTarget::Comfort;
    double positionFactor = 1.0; // epsilon2
    double innerResistance = kWinterInnerResistance;
    double outerResistance = kWinterOuterResistance;
};

struct WinterInsulationResult {
    bool ok = false;
    std::string message; // why the check was refused (UTF-8)

    double layerResistance = 0; // R of the layers, m2K/W
    double R0 = 0;              // with the winter films
    double K = 0;
    double D = 0;
    double innerSurfaceTemperature = 0; // theta_i
    double deltaT = 0;                  // ti - theta_i
    double limit = 0;                   // allowed deltaT of the target
    double dewPoint = 0;                // td of the indoor air
    double minimumR = 0;                // Rmin of the layers that meets the limit
    double minimumR0 = 0;               // the same with the films
    int insulationLayer = -1;
    double correctionDensity = 0;
    double epsilon1 = 1;
    double epsilon2 = 1;
    double requiredR = 0;             // epsilon1 * epsilon2 * Rmin
    double requiredR0 = 0;            // the same with the films
    double margin = 0;                // R - requiredR
    bool surfaceCondensation = false; // theta_i < td
    // te is low enough that the code asks for the surface-condensation check (7.2.1); an inner
    // surface below the dew point then fails the result (7.2.3).
    bool surfaceCondensationChecked = false;
    bool passed = false; // R >= requiredR, and no checked surface condensation
};

// Refuses (ok false, message) a section without layers, conditions outside their ranges, an
// indoor temperature not above te, or a limit of 0 K or less.
WinterInsulationResult ComputeWinterInsulation(const WinterSection& section, const WinterInsulationInput& in);

} // namespace zelvin
