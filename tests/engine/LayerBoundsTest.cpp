#include "engine/LayerBounds.h"

#include "EngineTestSupport.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

// A stored layer with one figure outside its bound: the figure is named with its bound, and the
// run and the listing of K and D refuse it, naming the same bound.
struct Outside {
    const char* name;
    void (*spoil)(Layer&);
    const char* named;
};

class StoredLayerOutside : public ::testing::TestWithParam<Outside> {};

TEST_P(StoredLayerOutside, IsNamedAndRefusedByEveryCalculation) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 24);
    AddTestLayer(*field, 340, 360, 4, test::kMortar, "水泥砂浆");
    GetParam().spoil(field->layerSet.layers[1]);

    const std::vector<std::string> found = SectionOutsideBounds(field->layerSet);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].find(std::string("第 2 层（水泥砂浆）的") + GetParam().named), 0u) << found[0];

    const CheckStatus valid = field->ValidateForCalculation(StoredConditions(*field));
    EXPECT_FALSE(valid);
    ASSERT_EQ(valid.messages.size(), 1u);
    EXPECT_NE(valid.messages[0].find(std::string("第 2 层（水泥砂浆）的") + GetParam().named),
              std::string::npos)
        << valid.messages[0];
    EXPECT_NE(valid.messages[0].find("无法计算"), std::string::npos) << valid.messages[0];
    // The listing of K and D needs no grid: it takes any number of divisions.
    EXPECT_EQ(field->ValidateForIndices(StoredConditions(*field)).passed(),
              std::string_view(GetParam().name) == "tooManyDivisions");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLayerOutside,
    ::testing::Values(
        Outside{"thickLayer", [](Layer& l) { l.xRight = l.xLeft + 3001; }, "厚度应在 0.1 ~ 3000 mm 之间"},
        Outside{"thinLayer", [](Layer& l) { l.xRight = l.xLeft + 0.05f; }, "厚度应在 0.1 ~ 3000 mm"},
        Outside{"tooManyDivisions", [](Layer& l) { l.divisions = 1001; },
                "划分数应在 1 ~ 1000 之间，且为整数（输入的是 1001）"},
        Outside{"hugeConductivity", [](Layer& l) { l.conductivity = 1e9f; },
                "导热系数 λ应在 0.001 ~ 500 W/(m·K) 之间（输入的是 1e+09）"},
        Outside{"tinyDensity", [](Layer& l) { l.density = 0.01f; }, "密度 ρ应在 0.1 ~ 25000 kg/m³"},
        Outside{"hugeSpecificHeat", [](Layer& l) { l.specificHeat = 1e30f; },
                "比热容 c应在 0.01 ~ 20 kJ/(kg·K)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Figures typed at the ends of their bounds are stored as floats, a little off: they still hold.
TEST(StoredLayerBounds, FiguresAtTheEndsOfTheirBoundsHoldAsStored) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 100.1f, 1, {0.001f, 0.1f, 0.01f, 0.0f}, "薄膜");
    AddTestLayer(*field, 100.1f, 3100.1f, 1000, {500.0f, 25000.0f, 20.0f, 1.0f}, "钢");
    ASSERT_LT(field->layerSet.layers[0].xRight - field->layerSet.layers[0].xLeft, 0.1f);
    EXPECT_TRUE(SectionOutsideBounds(field->layerSet).empty());
    // 0.1 mm at the far end of a section of the largest width.
    auto wide = MakeDocumentField();
    for (int i = 0; i < 9; ++i)
        AddTestLayer(*wide, 3000.0f * i, 3000.0f * (i + 1), 10);
    AddTestLayer(*wide, 27000, 29999.9f, 10);
    AddTestLayer(*wide, 29999.9f, 30000, 1);
    EXPECT_TRUE(SectionOutsideBounds(wide->layerSet).empty());
}

TEST(StoredLayerBounds, ASectionWiderThanItsBoundIsNamedAndRefused) {
    auto field = MakeDocumentField();
    for (int i = 0; i < 11; ++i)
        AddTestLayer(*field, 2800.0f * i, 2800.0f * (i + 1), 10);
    const std::vector<std::string> found = SectionOutsideBounds(field->layerSet);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].find("构造总厚度应在 0 ~ 30000 mm 之间（输入的是 30800）"), 0u) << found[0];
    const CheckStatus valid = field->ValidateForIndices(StoredConditions(*field));
    EXPECT_FALSE(valid);
    ASSERT_EQ(valid.messages.size(), 1u);
    EXPECT_NE(valid.messages[0].find("构造总厚度"), std::string::npos) << valid.messages[0];
}

// A layer deleted in place is no part of the section, whatever non-zero byte marks it, and the
// layers after it are named by the number the user sees.
TEST(StoredLayerBounds, ADeletedLayerIsNotCheckedNorCounted) {
    for (const std::uint8_t deleted : {1, 2, 255}) {
        auto field = MakeDocumentField();
        AddTestLayer(*field, 100, 340, 24);
        AddTestLayer(*field, 340, 360, 4);
        AddTestLayer(*field, 340, 360, 4);
        field->layerSet.layers[1].conductivity = 1e9f;
        field->layerSet.layerFlags[1].deleted = deleted;
        EXPECT_TRUE(SectionOutsideBounds(field->layerSet).empty()) << int(deleted);

        field->layerSet.layers[2].conductivity = 900;
        const std::vector<std::string> found = SectionOutsideBounds(field->layerSet);
        ASSERT_EQ(found.size(), 1u) << int(deleted);
        EXPECT_EQ(found[0].find("第 2 层"), 0u) << found[0];
        const CheckStatus refused = RefuseOutsideBounds(field->layerSet, true);
        EXPECT_FALSE(refused);
        ASSERT_EQ(refused.messages.size(), 1u);
        EXPECT_EQ(refused.messages[0].find("第 2 层"), 0u) << refused.messages[0];
    }
}

} // namespace
} // namespace zelvin
