#pragma once
// Internal condensation of a layered section by the steady vapour-pressure method: temperature,
// saturation pressure and vapour pressure at every layer interface for the heating-period mean
// conditions, and the inner vapour resistance the condensation interface needs (GB 50176-2016):
//   θm   = ti − (ti − te)/R0 · (Ri + Σ R of the layers inside)          (7.1.5 at the interface)
//   Ps   of θm, table B.8 (SaturationPressure)                           (7.1.3)
//   Pm   = Pi − ΣH/H0 · (Pi − Pe), H = δ/μ or a sheet's H, H0 = Σ H      (7.1.3, 3.4.14)
//   no condensation where Pm ≤ Ps at every interface                     (7.1.3)
//   H0,i = (Pi − Ps,c) / (10 ρ0 δi [Δw] / (24 Z) + (Ps,c − Pe) / H0,e)   (7.1.4)
// at the condensation interface of 7.1.6 (InsulationLayerIndex), [Δw] from table 7.1.2; ti the
// indoor, te and Pe the heating-period mean outdoor conditions, Z the heating days.
#include "analysis/WinterRules.h"
#include "analysis/WinterSection.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvin {

struct CondensationInput {
    double indoorTemperature = 18; // ti, deg C
    double indoorHumidity = 60;    // phi_i, %
    double outdoorTemperature = 0; // heating-period mean, deg C
    double outdoorHumidity = 0;    // heating-period mean relative humidity, %
    double heatingDays = 0;        // Z
    // [dw] of the insulation layer in %; empty: the code's value for the material, if any.
    std::optional<double> allowedMoistureIncrease;
    double innerResistance = kWinterInnerResistance;
    double outerResistance = kWinterOuterResistance;
};

// One interface: the inner surface (index 0), between layers i-1 and i (index i), the outer
// surface (index n).
struct CondensationPoint {
    double position = 0;           // m from the inner surface
    double thermalResistance = 0;  // from the room air: Ri + R of the layers inside
    double vapourResistance = 0;   // of the layers inside, m2 h Pa/g
    double temperature = 0;        // deg C
    double saturationPressure = 0; // Pa
    double vapourPressure = 0;     // Pa
};

struct CondensationResult {
    bool ok = false;
    std::string message; // why the check was refused (UTF-8)

    std::vector<CondensationPoint> points;
    double R0 = 0;
    double H0 = 0; // total vapour resistance
    double indoorVapourPressure = 0;
    double outdoorVapourPressure = 0;
    bool condensation = false;                     // the vapour pressure exceeds saturation somewhere
    std::vector<int> condensingPoints;             // where it does
    std::vector<int> insulationLayers;             // every insulation layer, from the room outward
    int insulationLayer = -1;                      // the one inside the condensation interface
    int interface = -1;                            // the condensation interface (point index), -1 for none
    std::optional<double> allowedMoistureIncrease; // [dw] used, %
    // The row of table 7.1.2 of the insulation; empty name when it belongs to none. A row without
    // a figure asks for a typed [dw].
    std::string moistureRow;
    bool moistureRowHasFigure = false;
    double moistureTerm = 0;                       // 10 rho0 delta [dw], g/m2
    std::optional<double> requiredInnerResistance; // H0,i
    double innerResistance = 0;                    // actual vapour resistance inside the interface
    bool passed = false;
};

// Refuses (ok false, message) a section without layers, a layer without a vapour permeability
// (the message names them all) and conditions outside their ranges.
CondensationResult ComputeInternalCondensation(const WinterSection& section, const CondensationInput& in);

// 10 * rho0 * delta * [dw]: the moisture the insulation may take up, g/m2 ([dw] in %).
double AllowedMoisture(double dryDensity, double thickness, double allowedIncreasePercent);

} // namespace zelvin
