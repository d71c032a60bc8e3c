#include "engine/LayerEdges.h"

#include "engine/NewLayer.h"
#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zelvin {
namespace {

struct KindCase {
    const char* nameUtf8;
    int kind;
};

class EdgeKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(EdgeKindTest, KindFromName) {
    EXPECT_EQ(EdgeKindFromName(GetParam().nameUtf8), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Names, EdgeKindTest,
                         ::testing::Values(KindCase{"内  部边界", 0}, KindCase{"内部边界", 0},
                                           KindCase{"第一类边界", 1}, KindCase{"第二类边界", 2},
                                           KindCase{"第三类边界", 3}, KindCase{"三类", 3},
                                           // the first mark in the fixed order decides
                                           KindCase{"三一", 1}, KindCase{"二内", 0}, KindCase{"外表面", 4},
                                           KindCase{"", 4},
                                           // bytes C4 DA ("内") straddle two characters here
                                           KindCase{"澳凇", 4}));

TEST(EdgeKind, ByteTrapReallyContainsTheBytesOfTheMark) {
    const std::string bytes = Utf8ToGbk("澳凇");
    EXPECT_NE(bytes.find(Utf8ToGbk("内")), std::string::npos);
}

void SetEdge(Layer& r, int k, const char* nameUtf8, const char* valueText) {
    r.edgeName[k] = std::string(nameUtf8);
    r.edgeValueText[k] = std::string(valueText);
    r.edgeParamA[k] = 7.0f;
    r.edgeParamB[k] = 9.0f;
    r.edgeValue[k] = 5.0f;
}

TEST(NormaliseLayerEdges, SetsValuesByKind) {
    Layer r = MakeNewLayer(100, 340, 48, {}, 1);
    SetEdge(r, 0, "内部", "12");
    SetEdge(r, 1, "第一类", "1");
    SetEdge(r, 2, "第二类", "2");
    SetEdge(r, 3, "第三类", " 23.5abc");
    NormaliseLayerEdges(r, false, false);

    EXPECT_EQ(r.edgeType[0], 0);
    EXPECT_EQ(r.edgeValue[0], -1.0f);
    EXPECT_EQ(r.edgeParamA[0], 0.0f);
    EXPECT_EQ(r.edgeParamB[0], 0.0f);
    EXPECT_EQ(r.edgeValueText[0], "   ");

    EXPECT_EQ(r.edgeType[1], 1);
    EXPECT_EQ(r.edgeValue[1], -1.0f);
    EXPECT_EQ(r.edgeParamA[1], 7.0f);
    EXPECT_EQ(r.edgeParamB[1], 0.0f);

    EXPECT_EQ(r.edgeType[2], 2);
    EXPECT_EQ(r.edgeValue[2], -1.0f);
    EXPECT_EQ(r.edgeParamA[2], 0.0f);
    EXPECT_EQ(r.edgeParamB[2], 9.0f);

    EXPECT_EQ(r.edgeType[3], 3);
    EXPECT_FLOAT_EQ(r.edgeValue[3], 23.5f);
    EXPECT_EQ(r.edgeParamA[3], 7.0f);
    EXPECT_EQ(r.edgeParamB[3], 9.0f);
}

TEST(NormaliseLayerEdges, UnknownKindAndMissingNumber) {
    Layer r = MakeNewLayer(100, 340, 48, {}, 1);
    SetEdge(r, 0, "外表面", "1");
    SetEdge(r, 1, "三", "?");
    NormaliseLayerEdges(r, false, false);
    EXPECT_EQ(r.edgeType[0], 4);
    EXPECT_EQ(r.edgeValue[0], -1.0f);
    EXPECT_EQ(r.edgeParamA[0], -1.0f);
    EXPECT_EQ(r.edgeParamB[0], -1.0f);
    EXPECT_EQ(r.edgeType[1], 3);
    EXPECT_EQ(r.edgeValue[1], 0.0f);
}

TEST(NormaliseLayerEdges, FirstAndLastLayerGetSurfaceEdges) {
    for (bool first : {false, true}) {
        for (bool last : {false, true}) {
            Layer r = MakeNewLayer(100, 340, 48, {}, 1);
            NormaliseLayerEdges(r, first, last);
            EXPECT_EQ(r.edgeType[0], first ? 3 : 0);
            EXPECT_EQ(r.edgeType[2], last ? 3 : 0);
            EXPECT_EQ(r.edgeType[1], 0);
            EXPECT_EQ(r.edgeType[3], 0);
            // the surface edges keep the values of their named kind
            EXPECT_EQ(r.edgeValue[0], -1.0f);
            EXPECT_EQ(r.edgeValueText[0], "   ");
        }
    }
}

} // namespace
} // namespace zelvin
