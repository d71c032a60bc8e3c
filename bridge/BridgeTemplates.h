#pragma once
// The details an engineer meets most, made from a wall's layers and a few parameters, then
// editable as rectangles. Each model gives ψ against the wall's own 1-D section (its U over the
// flanking length, measured on the outside: the gross facade area K_m is taken over) and the
// lowest inner surface temperature in one calculation.
#include "bridge/BridgeModel.h"

#include <string>
#include <utility>
#include <vector>

namespace zelvin {

// A layer of the wall, from the room outward.
struct BridgeWallLayer {
    std::string name;        // UTF-8
    double thickness = 0;    // mm
    double conductivity = 0; // W/(m K), as the calculation uses it (λc)
};

enum class BridgeTemplateKind {
    SlabEdge,        // a floor slab through the wall to its outer face (the insulation cut at the slab)
    SlabEdgeWrapped, // the same with insulation over the slab edge
    Column,          // a reinforced-concrete column (or 构造柱) in the wall's structural layer, in plan
    ExternalCorner,  // two walls of the section meeting at an outer corner, in plan
    WindowReveal,    // the wall ending at a window opening, the reveal outside the frame, in plan
    Parapet,         // the wall running up past a roof slab as a parapet, in section
    BalconySlab,     // a floor slab running out through the wall as a balcony
};

// The template's name for lists ("楼板（保温被楼板切断）", …) and its key in files and the command
// line ("slab", "slab-wrapped", "column", "corner", "reveal", "parapet", "balcony").
const char* BridgeTemplateName(BridgeTemplateKind kind);
const char* BridgeTemplateKey(BridgeTemplateKind kind);
bool BridgeTemplateFromKey(const std::string& key, BridgeTemplateKind& kind);
const std::vector<BridgeTemplateKind>& AllBridgeTemplates();

struct BridgeTemplateParameters {
    double indoorTemperature = 20;   // deg C
    double outdoorTemperature = -10; // deg C
    double insideResistance = 0.11;  // Rsi, m2 K/W (GB 50176-2016 table B.4.1-1, walls)
    double outsideResistance = 0.04; // Rse (table B.4.1-2, winter, walls to outdoor air)
    double flankingLength = 1500;    // mm of wall on each side of the bridge, measured outside
    // The bridging element: its material and size (the library's 钢筋混凝土 by default).
    std::string bridgeMaterial = "钢筋混凝土";
    double bridgeConductivity = 1.74; // W/(m K)
    double slabThickness = 120;       // mm (slab, balcony, roof slab)
    double slabDepth = 1000;          // mm the slab runs into the room (and out, for a balcony)
    double columnWidth = 400;         // mm
    double wrapThickness = 0;         // mm of insulation over a slab edge, a roof and a parapet;
                                      // 0: the wall's insulation layer's thickness
    double revealInsulation = 0;      // mm of the wall's insulation returned onto a reveal
    double framePosition = -1;        // mm from the outer face where the frame stands; < 0: at the
                                      // inner face of the insulation
    double parapetHeight = 600;       // mm above the roof slab's top
};

// The numeric parameters a project file or the command line sets by key ("slabThickness", …,
// as the members are named), each with the range it is taken in.
struct BridgeTemplateParameterKey {
    const char* key;
    double BridgeTemplateParameters::*member;
    double minimum, maximum;
};
const std::vector<BridgeTemplateParameterKey>& BridgeTemplateParameterKeys();
// Sets one parameter; false with why (Chinese) for an unknown key or a value out of its range.
bool SetBridgeTemplateParameter(BridgeTemplateParameters& parameters, const std::string& key, double value,
                                std::string& why);

// Parameters as typed, "KEY=VALUE" separated by commas (empty: none), each checked as
// SetBridgeTemplateParameter checks it; false with why (Chinese). And the same text of a list.
bool ParseBridgeTemplateParameters(const std::string& text, std::vector<std::pair<std::string, double>>& out,
                                   std::string& why);
std::string BridgeTemplateParametersText(const std::vector<std::pair<std::string, double>>& parameters);

// The model, or an empty model and a message (Chinese) when the layers cannot make one.
BridgeModel MakeBridgeTemplate(BridgeTemplateKind kind, const std::vector<BridgeWallLayer>& layers,
                               const BridgeTemplateParameters& parameters, std::string& error);

// U of the wall: 1 / (Rsi + Σ d/λ + Rse).
double BridgeWallU(const std::vector<BridgeWallLayer>& layers, const BridgeTemplateParameters& parameters);

} // namespace zelvin
