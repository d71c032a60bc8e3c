#pragma once
// A thermal bridge as a vertical cut through a construction: rectangles of solid material and
// of environments (air spaces with a temperature and a surface resistance), in millimetres,
// x to the right and y upward. A rectangle laid later covers what it overlaps of the earlier
// ones: the solids in their order first, then the environments in theirs. A solid face that
// touches an environment exchanges heat with it through the environment's surface resistance
// (0 holds the face at the air temperature); a face that touches nothing is adiabatic.
// Environment rectangles of one name are one environment (a room above and below a slab):
// they share the air temperature, each keeps its own surface resistance.
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

struct BridgeMaterial {
    std::string name;               // UTF-8
    double conductivity = 0;        // W/(m K), as the calculation uses it
    bool fromLibrary = false;       // looked up in the material library
    double enteredConductivity = 0; // λ before the library's correction factor
    double correctionFactor = 0;    // the factor a used (0: none)
};

struct BridgeRectangle {
    double x = 0, y = 0, width = 0, height = 0; // mm
    double right() const { return x + width; }
    double top() const { return y + height; }
};

struct BridgeSolid {
    int material = 0; // index into BridgeModel::materials
    BridgeRectangle box;
};

struct BridgeEnvironment {
    std::string name;                       // UTF-8
    double temperature = 0;                 // air, deg C
    double surfaceResistance = 0;           // m2 K/W
    std::optional<double> relativeHumidity; // %, for the dew point (the indoor side)
    BridgeRectangle box;
};

struct BridgePoint {
    double x = 0, y = 0; // mm
};

// A flanking 1-D section of the pair: its U value and the length it counts for.
struct BridgeFlanking {
    std::string first, second; // the environments it lies between
    double u = 0;              // W/(m2 K)
    double length = 0;         // mm
};

struct BridgeModel {
    std::vector<BridgeMaterial> materials;
    std::vector<BridgeSolid> solids;
    std::vector<BridgeEnvironment> environments;
    std::vector<BridgePoint> probes;
    std::vector<BridgeFlanking> flanking;
    // The refinement stops when a halving of the cells changes L2D by less than this share and
    // the lowest surface temperatures by less than `temperatureTolerance`.
    double tolerance = 0.001;
    double temperatureTolerance = 0.01; // K

    // The environments by name, in the order their first rectangle comes, and the
    // environment of each rectangle.
    std::vector<std::string> Zones() const;
    std::vector<int> ZoneOfRectangles() const;
    int ZoneIndex(const std::string& name) const; // -1 when there is none
    // The material of that name; without one, a new material of that λ is added for it.
    int MaterialIndexOrAdd(const std::string& name, double conductivity);
};

// Limits of a model the program accepts.
inline constexpr int kBridgeMaxRectangles = 2000;
inline constexpr int kBridgeMaxProbes = 10000;
inline constexpr double kBridgeMaxExtentMm = 100000; // 100 m
inline constexpr double kBridgeMinSizeMm = 0.01;

// Empty when the model can be calculated, else why not (Chinese, for the user).
std::string CheckBridgeModel(const BridgeModel& model);

} // namespace zelvin
