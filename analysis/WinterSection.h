#pragma once
// The section as the winter checks see it: its layers from the room outward with the values the
// steady calculations need.
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

struct WinterLayer {
    std::string name;        // UTF-8
    double thickness = 0;    // m
    double conductivity = 0; // W/(m K), with any correction factor applied
    double density = 0;      // kg/m3
    double resistance = 0;   // m2K/W
    double inertia = 0;      // R * S
    // Vapour permeability mu in g/(m h Pa); empty when not known.
    std::optional<double> vapourPermeability;
    // Vapour resistance H of a sheet or coating, m2 h Pa/g; when given it is the layer's H and
    // mu is not needed.
    std::optional<double> vapourResistance;
    // The layer is insulation (from its material or set for the layer); empty: judged by its
    // conductivity alone (kInsulationConductivity).
    std::optional<bool> insulation;
};

struct WinterSection {
    std::vector<WinterLayer> layers; // from the room outward
    bool roof = false;               // a roof (or floor over outdoor air) rather than a wall
};

} // namespace zelvin
