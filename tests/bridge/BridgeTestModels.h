#pragma once
// Small bridge models the tests share.
#include "bridge/BridgeModel.h"

namespace zelvin::bridgetest {

// A plain wall of two layers (x from the outside), indoor on the right, outdoor on the left,
// adiabatic above and below.
inline BridgeModel TwoLayerWall(double rsi = 0.13, double rse = 0.04) {
    BridgeModel m;
    m.materials = {{"混凝土", 1.74}, {"保温", 0.04}};
    m.solids = {{1, {0, 0, 60, 500}}, {0, {60, 0, 200, 500}}};
    m.environments = {{"室内", 20, rsi, {}, {260, -100, 1000, 700}},
                      {"室外", -10, rse, {}, {-1000, -100, 1000, 700}}};
    return m;
}

// The slab edge of an externally insulated concrete wall: the slab bridges nothing (the
// insulation runs past it) but cools the wall's inner face beside it less than above.
inline BridgeModel SlabEdge() {
    BridgeModel m;
    m.materials = {{"钢筋混凝土", 1.74}, {"模塑聚苯板EPS", 0.041}};
    m.solids = {{1, {0, 0, 80, 3000}}, {0, {80, 0, 200, 3000}}, {0, {280, 1400, 720, 200}}};
    m.environments = {{"室内", 20, 0.13, {}, {280, 1600, 720, 1400}},
                      {"室外", -10, 0.04, {}, {-1000, 0, 1000, 3000}},
                      {"室内", 20, 0.13, {}, {280, 0, 720, 1400}}};
    return m;
}

} // namespace zelvin::bridgetest
