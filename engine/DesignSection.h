#pragma once
#include "engine/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvin {

// What a layer does in the section, where the program knows it.
enum class LayerRole { Unspecified, Insulation };

// Where a layer's correction factor comes from: none, table B.2's cell for its use and zone,
// the material library's own factor, one typed for the layer, or a stored one whose origin
// is not known (a section made without the library at hand).
enum class FactorOrigin { None, Table, Library, Typed, Stored };

// One layer as every calculation uses it, in SI units.
struct DesignLayer {
    int slot = 0;                // slot of the layer set
    int live = -1;               // live layer number (the companion's "layers" entry), -1 for a deleted slot
    std::string name;            // UTF-8
    float xLeft = 0, xRight = 0; // edges as drawn, mm (the grid and the float indices use them)
    double thickness = 0;        // m
    int divisions = 0;
    float enteredConductivity = 0; // λ as entered, W/(m K)
    float factor = 0;              // correction factor a, 0 for none
    bool factorInUse = false;
    std::string factorSource;     // where the factor comes from, shown with it; empty: as stored
    std::string factorConfidence; // the source's confidence (read, inferred, doubtful)
    FactorOrigin factorOrigin = FactorOrigin::None;
    float conductivity = 0;                   // λc = a·λ while the factor is in use, else λ
    float density = 0;                        // kg/m3
    float specificHeat = 0;                   // kJ/(kg K)
    float storageCoefficient = 0;             // S of λc, W/(m2 K)
    std::optional<double> vapourPermeability; // μ, g/(m h Pa)
    std::optional<double> vapourResistance;   // H of a sheet, m2 h Pa/g
    LayerRole role = LayerRole::Unspecified;
};

// The section every calculation takes: one entry per used slot of the layer set, in slot
// order, made once from the document (its layers, the companion's factors and the shipped
// data). Nothing reads the factor from anywhere else, and no calculation changes the layers.
struct DesignSection {
    std::vector<DesignLayer> layers;

    // The layers exactly as entered: no factor, the stored S (a model without companion).
    static DesignSection AsEntered(const Rect& layerSet);

    // The layer in `slot`; the section must have been made from the layer set being computed.
    const DesignLayer& at(int slot) const { return layers[static_cast<std::size_t>(slot)]; }
    // Whether it was made from a layer set of this shape (one entry per used slot).
    bool Fits(const Rect& layerSet) const { return static_cast<int>(layers.size()) == UsedSlots(layerSet); }
    bool AnyFactorInUse() const;
    // The section in the order of `layerSet`: the checks of a run or a listing sort the layers
    // from left to right in place (TempField::Arrange), after the section was made. This
    // section when it lines up with the layers already, else a copy in `scratch` sorted the way
    // Arrange sorts the layers (the same selection by left edge).
    const DesignSection& InOrderOf(const Rect& layerSet, DesignSection& scratch) const;
    // The live layers from the room outward: slots ordered by their left edge.
    std::vector<int> SlotsFromRoom() const;
};

} // namespace zelvin
