#include "EngineTestSupport.h"
#include "platform/Messages.h"

#include "engine/SteadyIndices.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;
using test::NameOf;

TEST(LayerSet, NewModelDefaults) {
    TempField field;
    EXPECT_EQ(field.layerSet.layerCount, 0);
    EXPECT_EQ(field.timeStep, 1.0f / 12.0f);
    EXPECT_EQ(field.SunDirection, 0);
    EXPECT_EQ(field.cityIndex, 0);
    EXPECT_FALSE(field.showGrid);
}

TEST(LayerSet, HundredAndFirstLayerIsRefused) {
    auto field = MakeDocumentField();
    ScopedMessageRecorder messages;
    for (int i = 0; i < kMaxLayers; ++i)
        AddTestLayer(*field, 100.0f + i, 101.0f + i, 1);
    ASSERT_EQ(field->layerSet.layerCount, 100);
    EXPECT_TRUE(messages.messages().empty());

    const Layer extra = MakeNewLayer(200, 300, 20, {}, 2);
    const CheckStatus added = field->AddLayer(extra, {0, 101, 100});
    EXPECT_FALSE(added);
    EXPECT_EQ(field->layerSet.layerCount, 100);
    EXPECT_EQ(added.messages, std::vector<std::string>{"构造层已有 100 层，不能再增加新层 !"});
    EXPECT_TRUE(messages.messages().empty());            // the refusal travels as a value
    EXPECT_EQ(field->layerSet.layers[99].xLeft, 199.0f); // the last slot is untouched
}

TEST(LayerSet, RemovingTheMiddleLayerMovesTheRestDown) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 200, 2, test::kBrick, "甲");
    AddTestLayer(*field, 200, 300, 3, test::kBrick, "乙");
    AddTestLayer(*field, 300, 400, 4, test::kMortar, "丙");
    field->RemoveLayer(1);
    ASSERT_EQ(field->layerSet.layerCount, 2);
    EXPECT_EQ(NameOf(field->layerSet.layers[0]), "甲");
    EXPECT_EQ(NameOf(field->layerSet.layers[1]), "丙");
    EXPECT_EQ(field->layerSet.layers[1].divisions, 4);
    EXPECT_EQ(field->layerSet.layers[1].conductivity, test::kMortar.conductivity);
    EXPECT_EQ(field->layerSet.layerFlags[1].serial, 3);
    field->RemoveLayer(5); // out of range: nothing happens
    EXPECT_EQ(field->layerSet.layerCount, 2);
}

TEST(Arrange, SortsRightToLeftInputAndRecordsTravelWhole) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 300, 400, 4, test::kMortar, "丙");
    AddTestLayer(*field, 200, 300, 3, test::kBrick, "乙");
    AddTestLayer(*field, 100, 200, 2, test::kBrick, "甲");
    field->layerSet.layers[0].edgeParamA[1] = 42.0f;
    EXPECT_EQ(field->Arrange(), 1);
    const auto& l = field->layerSet.layers;
    EXPECT_EQ(NameOf(l[0]), "甲");
    EXPECT_EQ(NameOf(l[1]), "乙");
    EXPECT_EQ(NameOf(l[2]), "丙");
    EXPECT_EQ(l[2].xLeft, 300.0f);
    EXPECT_EQ(l[2].divisions, 4);
    EXPECT_EQ(l[2].conductivity, test::kMortar.conductivity);
    EXPECT_EQ(l[2].edgeParamA[1], 42.0f);
    // flags travel with their record; position is the new index
    EXPECT_EQ(field->layerSet.layerFlags[0].serial, 3);
    EXPECT_EQ(field->layerSet.layerFlags[2].serial, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(field->layerSet.layerFlags[i].position, i);
}

TEST(Arrange, IsNotStable) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 200, 250, 1, test::kBrick, "甲");
    AddTestLayer(*field, 200, 260, 1, test::kBrick, "乙");
    AddTestLayer(*field, 100, 200, 1, test::kBrick, "丙");
    field->Arrange();
    EXPECT_EQ(NameOf(field->layerSet.layers[0]), "丙");
    EXPECT_EQ(NameOf(field->layerSet.layers[1]), "乙");
    EXPECT_EQ(NameOf(field->layerSet.layers[2]), "甲");
}

struct JointCase {
    float secondLeft;
    int result;
    const char* message; // nullptr: passed
};

class GeometricCheckTest : public ::testing::TestWithParam<JointCase> {};

TEST_P(GeometricCheckTest, ToleranceOfTheJoint) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100.0f, 150.0f, 5);
    AddTestLayer(*field, GetParam().secondLeft, 250.0f, 5);
    const CheckStatus joined = field->GeometricCheck();
    EXPECT_EQ(joined.passed(), GetParam().result == 1);
    if (GetParam().message)
        EXPECT_EQ(joined.messages, std::vector<std::string>{GetParam().message});
    else
        EXPECT_TRUE(joined.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Joints, GeometricCheckTest,
                         ::testing::Values(JointCase{150.0f, 1, nullptr}, JointCase{150.0005f, 1, nullptr},
                                           JointCase{150.002f, 0, "第 1 个矩形与第 2 个矩形不连接 !"},
                                           JointCase{149.99f, 0, "第 1 个矩形与第 2 个矩形有重叠部分 !"}));

TEST(GeometricCheck, NamesTheFailingPairAndPassesOneLayer) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 150, 5);
    EXPECT_TRUE(field->GeometricCheck());
    AddTestLayer(*field, 150, 200, 5);
    AddTestLayer(*field, 201, 250, 5);
    EXPECT_EQ(field->GeometricCheck().messages, std::vector<std::string>{"第 2 个矩形与第 3 个矩形不连接 !"});
}

TEST(BoundaryCheck, OnlyTheTwoOuterSurfacesAreExposed) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 150, 5);
    field->layerSet.layers[0].edgeType[1] = 2;
    EXPECT_EQ(field->BoundaryCheck(), 1);
    const auto& one = field->layerSet.layers[0];
    EXPECT_EQ(one.edgeType[0], 3);
    EXPECT_EQ(one.edgeType[1], 0);
    EXPECT_EQ(one.edgeType[2], 3);
    EXPECT_EQ(one.edgeType[3], 0);
    EXPECT_EQ(one.edgeName[0], "内部边界");

    AddTestLayer(*field, 150, 200, 5);
    AddTestLayer(*field, 200, 250, 5);
    field->BoundaryCheck();
    const auto& l = field->layerSet.layers;
    EXPECT_EQ(l[0].edgeType[0], 3);
    EXPECT_EQ(l[0].edgeType[2], 0);
    EXPECT_EQ(l[1].edgeType[0], 0);
    EXPECT_EQ(l[1].edgeType[2], 0);
    EXPECT_EQ(l[2].edgeType[0], 0);
    EXPECT_EQ(l[2].edgeType[2], 3);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(l[i].edgeName[k], "内部边界");
}

} // namespace
} // namespace zelvin
