// Every template makes a model that calculates, and each behaves as its detail does.
#include "bridge/BridgeTemplates.h"
#include "bridge/BridgeResult.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelvin {
namespace {

// An externally insulated concrete wall, room side first.
const std::vector<BridgeWallLayer> kWall = {
    {"水泥砂浆", 20, 0.93}, {"钢筋混凝土", 200, 1.74}, {"模塑聚苯板EPS", 80, 0.041}, {"抹面胶浆", 5, 0.93}};

BridgeResult Calculate(BridgeTemplateKind kind, const BridgeTemplateParameters& p = {}) {
    std::string error;
    const BridgeModel m = MakeBridgeTemplate(kind, kWall, p, error);
    EXPECT_TRUE(error.empty()) << BridgeTemplateKey(kind) << ": " << error;
    BridgeOptions o;
    o.maxCells = 100'000;
    return CalculateBridge(m, o);
}

class EveryTemplate : public ::testing::TestWithParam<BridgeTemplateKind> {};

TEST_P(EveryTemplate, GivesPsiAndTheLowestInnerSurfaceTemperatureInOneStep) {
    const BridgeResult r = Calculate(GetParam());
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_TRUE(r.psi);
    EXPECT_TRUE(std::isfinite(*r.psi));
    ASSERT_NE(r.MinimumOf(0), nullptr);
    EXPECT_GT(r.MinimumOf(0)->temperature, -10);
    EXPECT_LT(r.MinimumOf(0)->temperature, 20);
    EXPECT_EQ(r.environments, (std::vector<std::string>{"室内", "室外"}));
    // The wall's own U is the flanking section's.
    const double u = 1 / (0.11 + 0.02 / 0.93 + 0.2 / 1.74 + 0.08 / 0.041 + 0.005 / 0.93 + 0.04);
    EXPECT_NEAR(*r.flankingTerm / u,
                BridgeTemplateKind::WindowReveal == GetParam() || BridgeTemplateKind::Parapet == GetParam()
                    ? 1.5
                    : 3.0,
                1e-9);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryTemplate, ::testing::ValuesIn(AllBridgeTemplates()),
                         [](const auto& info) {
                             std::string key = BridgeTemplateKey(info.param);
                             std::erase(key, '-');
                             return key;
                         });

TEST(BridgeTemplates, AColumnOfTheWallsOwnMaterialIsNoBridge) {
    BridgeTemplateParameters p;
    p.bridgeConductivity = 1.74; // the structural layer's own λ
    const BridgeResult r = Calculate(BridgeTemplateKind::Column, p);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(*r.psi, 0, 1e-9);
    p.bridgeConductivity = 0.5; // a column better than the wall: a negative bridge
    EXPECT_LT(*Calculate(BridgeTemplateKind::Column, p).psi, 0);
}

TEST(BridgeTemplates, TheDetailsRankAsTheyShould) {
    const double slab = *Calculate(BridgeTemplateKind::SlabEdge).psi;
    const double wrapped = *Calculate(BridgeTemplateKind::SlabEdgeWrapped).psi;
    const double balcony = *Calculate(BridgeTemplateKind::BalconySlab).psi;
    EXPECT_GT(slab, 0.3); // an uninsulated slab edge is a strong bridge
    EXPECT_LT(wrapped, slab / 20);
    // A concrete balcony is a fin as good as the slab's bare edge (its conductance at the root,
    // λ·d·m·tanh(m·L) with m = √(2/(Rse·λ·d)), is within a tenth of the edge's d/Rse here).
    EXPECT_NEAR(balcony, slab, 0.1 * slab);
    // Measured on the outside, an insulated outer corner loses less than its two walls.
    EXPECT_LT(*Calculate(BridgeTemplateKind::ExternalCorner).psi, 0);
    // The coldest point of the slab edge is at the slab, on the room side.
    const BridgeResult r = Calculate(BridgeTemplateKind::SlabEdge);
    EXPECT_NEAR(r.MinimumOf(0)->x, 305, 1e-6);
    EXPECT_NEAR(r.MinimumOf(0)->y, 1500, 100);
}

TEST(BridgeTemplates, RefusesAWallItCannotUse) {
    std::string error;
    EXPECT_TRUE(MakeBridgeTemplate(BridgeTemplateKind::SlabEdge, {}, {}, error).solids.empty());
    EXPECT_NE(error.find("没有构造层"), std::string::npos);
    MakeBridgeTemplate(BridgeTemplateKind::Column, {{"砖", 240, 0}}, {}, error);
    EXPECT_NE(error.find("“砖”"), std::string::npos);
    BridgeTemplateParameters p;
    p.slabThickness = -5;
    MakeBridgeTemplate(BridgeTemplateKind::SlabEdge, kWall, p, error);
    EXPECT_NE(error.find("尺寸"), std::string::npos);
}

} // namespace
} // namespace zelvin
