// The solver against what is known exactly: a 1-D wall, the analytical field of a rectangle
// with one face heated (the test reference case 1 of ISO 10211), the refinement's convergence
// and the overlay rules of the rectangles.
#include "BridgeTestModels.h"
#include "bridge/BridgeResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zelvin {
namespace {

using bridgetest::SlabEdge;
using bridgetest::TwoLayerWall;

struct WallCase {
    double rsi, rse;
};

class WallFigures : public ::testing::TestWithParam<WallCase> {};

// Finite volumes are exact for 1-D conduction: the heat flow, L2D, the surface temperatures
// and any probe on the straight temperature line of a layer.
TEST_P(WallFigures, AreThoseOfTheOneDimensionalWall) {
    const auto [rsi, rse] = GetParam();
    BridgeModel m = TwoLayerWall(rsi, rse);
    m.probes = {{30, 250}, {160, 100}, {600, 250}};
    m.flanking = {{"室外", "室内", 0, 500}};
    const BridgeResult r = CalculateBridge(m);
    ASSERT_TRUE(r.ok) << r.message;
    const double resistance = rsi + 0.06 / 0.04 + 0.2 / 1.74 + rse;
    const double q = 30 / resistance; // W/m2
    EXPECT_NEAR(r.heatFlows[0], q * 0.5, 1e-9);
    EXPECT_NEAR(r.heatFlows[1], -q * 0.5, 1e-9);
    EXPECT_NEAR(*r.l2d, 0.5 / resistance, 1e-12);
    EXPECT_NEAR(*r.psi, *r.l2d, 1e-12); // U = 0: psi is L2D
    ASSERT_NE(r.MinimumOf(0), nullptr);
    EXPECT_NEAR(r.MinimumOf(0)->temperature, 20 - q * rsi, 1e-9);
    EXPECT_NEAR(r.MinimumOf(0)->x, 260, 1e-9);
    EXPECT_NEAR(r.MinimumOf(1)->temperature, -10 + q * rse, 1e-9);
    EXPECT_NEAR(*r.fRsi, 1 - rsi / resistance, 1e-9);
    EXPECT_NEAR(*r.probes[0].temperature, -10 + q * (rse + 0.03 / 0.04), 1e-9);
    EXPECT_NEAR(*r.probes[1].temperature, -10 + q * (rse + 0.06 / 0.04 + 0.1 / 1.74), 1e-9);
    EXPECT_FALSE(r.probes[2].temperature); // in the room's air
    EXPECT_TRUE(r.converged);
}

INSTANTIATE_TEST_SUITE_P(SurfaceResistances, WallFigures,
                         ::testing::Values(WallCase{0.13, 0.04}, WallCase{0, 0}, WallCase{0.25, 0}));

// The half of a square column with its top face at 20 deg C and the others at 0 (ISO 10211
// annex C, case 1): the analytical field T = Σ 80/(nπ) sin(nπx/W) sinh(nπy/W)/sinh(nπH/W)
// over odd n, against the probes on a 0.25 m lattice, to 0.1 K.
double HeatedRectangle(double x, double y, double w, double h) {
    double t = 0;
    for (int n = 1; n < 4000; n += 2) {
        const double a = n * std::numbers::pi / w;
        // sinh(a y) / sinh(a h) without overflow
        const double ratio = std::exp(a * (y - h)) * (1 - std::exp(-2 * a * y)) / (1 - std::exp(-2 * a * h));
        t += 80 / (n * std::numbers::pi) * std::sin(a * x) * ratio;
    }
    return t;
}

TEST(BridgeValidation, HeatedRectangleMatchesTheAnalyticalFieldToATenthOfAKelvin) {
    const double w = 1000, h = 2000; // mm
    BridgeModel m;
    m.materials = {{"材料", 1.0}};
    m.solids = {{0, {0, 0, w, h}}};
    m.environments = {{"热面", 20, 0, {}, {0, h, w, 100}},
                      {"冷面", 0, 0, {}, {-100, -100, 100, h + 100}},
                      {"冷面", 0, 0, {}, {w, -100, 100, h + 100}},
                      {"冷面", 0, 0, {}, {0, -100, w, 100}}};
    for (int j = 1; j < 8; ++j)
        for (int i = 1; i < 4; ++i)
            m.probes.push_back({i * 250.0, j * 250.0});
    // One grid: the heat flow between two faces held at different temperatures where they meet
    // grows without end as the cells shrink, so the refinement would run to its limit.
    BridgeOptions o;
    o.cellSize = 10;
    const BridgeResult r = CalculateBridge(m, o);
    ASSERT_TRUE(r.ok) << r.message;
    for (const BridgeProbeValue& p : r.probes) {
        ASSERT_TRUE(p.temperature);
        EXPECT_NEAR(*p.temperature, HeatedRectangle(p.x, p.y, w, h), 0.1) << p.x << ", " << p.y;
    }
}

TEST(BridgeValidation, HalvingTheCellsChangesL2DByLessThanATenthOfAPercent) {
    const BridgeModel m = SlabEdge();
    BridgeOptions coarse, fine;
    coarse.cellSize = 20;
    fine.cellSize = 10;
    const BridgeResult a = CalculateBridge(m, coarse), b = CalculateBridge(m, fine);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_GT(b.cells, 3 * a.cells);
    EXPECT_LT(std::fabs(*b.l2d - *a.l2d), 0.001 * *b.l2d);
    // The refinement stops on the same rule, and its finest result agrees with the fine grid.
    const BridgeResult refined = CalculateBridge(m);
    ASSERT_TRUE(refined.converged);
    ASSERT_GE(refined.levels.size(), 2u);
    EXPECT_NEAR(*refined.l2d, *b.l2d, 0.002 * *b.l2d);
    // The heat that enters leaves.
    EXPECT_NEAR(refined.heatFlows[0] + refined.heatFlows[1], 0, 1e-9 * refined.heatFlows[0]);
}

TEST(BridgeValidation, EveryDirectAndIterativeSolverGivesTheSameField) {
    const BridgeModel m = SlabEdge();
    BridgeOptions o;
    o.cellSize = 40;
    double l2d[3];
    int k = 0;
    for (BridgeSolverKind kind :
         {BridgeSolverKind::Direct, BridgeSolverKind::Simplicial, BridgeSolverKind::Iterative}) {
        o.solver = kind;
        const BridgeResult r = CalculateBridge(m, o);
        ASSERT_TRUE(r.ok) << r.message;
        l2d[k++] = *r.l2d;
    }
    EXPECT_NEAR(l2d[0], l2d[1], 1e-9);
    EXPECT_NEAR(l2d[0], l2d[2], 1e-6);
}

// A later rectangle covers the earlier ones: an environment laid over a solid cuts it away, a
// solid over a solid changes its material.
TEST(BridgeModelRules, LaterRectanglesCoverEarlierOnes) {
    BridgeModel cut = TwoLayerWall();
    cut.solids.push_back({0, {60, 0, 300, 500}});     // concrete too deep, into the room
    cut.environments[0].box = {260, -100, 1000, 700}; // the room cuts it back to 260
    const BridgeResult a = CalculateBridge(cut), b = CalculateBridge(TwoLayerWall());
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_NEAR(*a.l2d, *b.l2d, 1e-12);

    BridgeModel swapped = TwoLayerWall();
    swapped.solids.push_back({1, {60, 0, 200, 500}}); // insulation over the concrete
    const BridgeResult c = CalculateBridge(swapped);
    ASSERT_TRUE(c.ok);
    EXPECT_NEAR(*c.l2d, 0.5 / (0.13 + 0.26 / 0.04 + 0.04), 1e-12);
}

TEST(BridgeModelRules, RefusesWhatCannotBeCalculated) {
    struct Case {
        const char* what;
        BridgeModel model;
        const char* says;
    };
    BridgeModel floating = TwoLayerWall();
    floating.solids.push_back({0, {2000, 0, 100, 100}}); // touches nothing
    BridgeModel oneRoom = TwoLayerWall();
    oneRoom.environments[1].name = "室内";
    oneRoom.environments[1].temperature = 20;
    BridgeModel noMaterial = TwoLayerWall();
    noMaterial.solids[0].material = 5;
    BridgeModel flat = TwoLayerWall();
    flat.solids[0].box.width = 0;
    BridgeModel twoTemperatures = TwoLayerWall();
    twoTemperatures.environments.push_back({"室内", 18, 0.13, {}, {260, 700, 100, 100}});
    const Case cases[] = {
        {"floating solid", floating, "不与任何环境相接"},
        {"one environment", oneRoom, "两个不同名称的环境"},
        {"unknown material", noMaterial, "材料不存在"},
        {"flat rectangle", flat, "宽度和高度"},
        {"one name, two temperatures", twoTemperatures, "相同的温度"},
    };
    for (const Case& c : cases) {
        const BridgeResult r = CalculateBridge(c.model);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << c.what << ": " << r.message;
    }
}

TEST(BridgeResults, TheColdestPointAndTheDewPointCheck) {
    // A concrete wall without insulation at -20 deg C outside: the room side's dew point at
    // 60 % is about 12 deg C and the surface is colder.
    BridgeModel m;
    m.materials = {{"混凝土", 1.74}};
    m.solids = {{0, {0, 0, 200, 1000}}};
    m.environments = {{"室内", 20, 0.11, {}, {200, 0, 500, 1000}},
                      {"室外", -20, 0.04, {}, {-500, 0, 500, 1000}}};
    BridgeResult r = CalculateBridge(m);
    ASSERT_TRUE(r.ok);
    EXPECT_DOUBLE_EQ(r.indoorHumidity, 60);
    ASSERT_TRUE(r.dewPoint && r.condensationFree);
    EXPECT_NEAR(*r.dewPoint, 12.0, 0.1);
    EXPECT_LT(r.MinimumOf(0)->temperature, *r.dewPoint);
    EXPECT_FALSE(*r.condensationFree);
    // A dry room: no condensation on the same surface.
    m.environments[0].relativeHumidity = 30;
    r = CalculateBridge(m);
    EXPECT_TRUE(*r.condensationFree);
}

TEST(BridgeResults, ProgressIsToldAndCancelStopsTheCalculation) {
    BridgeOptions o;
    int told = 0;
    o.progress = [&](int level, std::int64_t cells) {
        EXPECT_EQ(level, told);
        EXPECT_GT(cells, 0);
        return ++told < 2;
    };
    const BridgeResult r = CalculateBridge(SlabEdge(), o);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(told, 2);
}

} // namespace
} // namespace zelvin
