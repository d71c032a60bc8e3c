#include "EngineTestSupport.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"
#include "platform/RecordingSurface.h"

#include "engine/SteadyIndices.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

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
    EXPECT_EQ(field->AddLayer(extra, {0, 101, 100}), 0);
    EXPECT_EQ(field->layerSet.layerCount, 100);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("100"), std::string::npos);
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
    const char* message; // nullptr: no message
};

class GeometricCheckTest : public ::testing::TestWithParam<JointCase> {};

TEST_P(GeometricCheckTest, ToleranceOfTheJoint) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100.0f, 150.0f, 5);
    AddTestLayer(*field, GetParam().secondLeft, 250.0f, 5);
    ScopedMessageRecorder messages;
    EXPECT_EQ(field->GeometricCheck(), GetParam().result);
    if (GetParam().message) {
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0], GetParam().message);
    } else {
        EXPECT_TRUE(messages.messages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Joints, GeometricCheckTest,
                         ::testing::Values(JointCase{150.0f, 1, nullptr}, JointCase{150.0005f, 1, nullptr},
                                           JointCase{150.002f, 0, "第 1 个矩形与第 2 个矩形不连接 !"},
                                           JointCase{149.99f, 0, "第 1 个矩形与第 2 个矩形有重叠部分 !"}));

TEST(GeometricCheck, NamesTheFailingPairAndPassesOneLayer) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 150, 5);
    EXPECT_EQ(field->GeometricCheck(), 1);
    AddTestLayer(*field, 150, 200, 5);
    AddTestLayer(*field, 201, 250, 5);
    ScopedMessageRecorder messages;
    EXPECT_EQ(field->GeometricCheck(), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "第 2 个矩形与第 3 个矩形不连接 !");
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

// 200 interior nodes pass, 201 are refused by both callers with their own texts.
struct ColumnCase {
    int divisions;
    bool passes;
};

class ColumnLimitTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnLimitTest, RunAndListing) {
    const int second = GetParam().divisions - 100;
    {
        auto field = MakeDocumentField();
        AddTestLayer(*field, 100, 300, 100);
        AddTestLayer(*field, 300, 500, second);
        field->CloseDay();
        ScopedMessageRecorder messages;
        NullSurface surface;
        RunContext context;
        context.surface = &surface;
        const int result =
            field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context);
        EXPECT_EQ(field->columnCount, GetParam().divisions);
        if (GetParam().passes) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(field->fieldComputed, 1);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(field->fieldComputed, 0);
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.messages()[0], "COLUMS = 201 超过 200 个 ");
        }
    }
    {
        auto field = MakeDocumentField();
        AddTestLayer(*field, 100, 300, 100);
        AddTestLayer(*field, 300, 500, second);
        ScopedMessageRecorder messages;
        RecordingSurface surface;
        const int result = field->ListKAndD(DesignSection::AsEntered(field->layerSet), surface);
        EXPECT_EQ(result, GetParam().passes ? 1 : 0);
        if (!GetParam().passes) {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.messages()[0], "CoordinatesCheck Fail");
            // the failing step's progress text stays on the screen
            EXPECT_EQ(surface.textAt(10, 10), " 检查计算点坐标 　　　 ");
            EXPECT_EQ(surface.textColourAt(10, 10), Rgb(255, 0, 0));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Limit, ColumnLimitTest,
                         ::testing::Values(ColumnCase{200, true}, ColumnCase{201, false}));

TEST(CheckSequence, GeometricFailureStopsBothCallersWithTwoMessages) {
    for (bool listing : {false, true}) {
        auto field = MakeDocumentField();
        AddTestLayer(*field, 100, 200, 10);
        AddTestLayer(*field, 210, 300, 10);
        field->CloseDay();
        ScopedMessageRecorder messages;
        RecordingSurface surface;
        RunContext context;
        context.surface = &surface;
        const int result =
            listing ? field->ListKAndD(DesignSection::AsEntered(field->layerSet), surface)
                    : field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context);
        EXPECT_EQ(result, 0);
        ASSERT_EQ(messages.messages().size(), 2u);
        EXPECT_EQ(messages.messages()[0], "第 1 个矩形与第 2 个矩形不连接 !");
        EXPECT_EQ(messages.messages()[1], "GeomatricCheck Fail");
        EXPECT_EQ(surface.textAt(10, 10), " 检查各个矩形的几何条件 ");
        EXPECT_EQ(surface.textColourAt(10, 10), Rgb(255, 0, 0));
        EXPECT_EQ(field->fieldComputed, 0);
    }
}

TEST(CheckSequence, TemperatureRunDrawsAndErasesEachProgressText) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12);
    field->CloseDay();
    ScopedMessageRecorder messages;
    RecordingSurface surface;
    RunContext context;
    context.surface = &surface;
    ASSERT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context), 1);
    std::vector<std::pair<std::string, Colour>> seen;
    for (const auto* t : surface.texts())
        if (t->x1 == 10 && t->y1 == 10)
            seen.emplace_back(t->text, t->textColour);
    const Colour red = Rgb(255, 0, 0), white = Rgb(255, 255, 255);
    const std::vector<std::pair<std::string, Colour>> expected = {
        {" 各个矩形从左右排序 ", red},     {" 各个矩形从左右排序 ", white},
        {" 检查各个矩形的几何条件 ", red}, {" 检查各个矩形的几何条件 ", white},
        {" 检查计算点坐标 　　　 ", red},  {" 检查计算点坐标 　　　 ", white},
        {" 检查各矩形的边界条件   ", red}, {" 检查各矩形的边界条件   ", white}};
    EXPECT_EQ(seen, expected);
}

TEST(Refusal, EmptySectionComputesNothing) {
    auto field = MakeDocumentField();
    field->CloseDay();
    ScopedMessageRecorder messages;
    RecordingSurface surface;
    RunContext context;
    context.surface = &surface;
    EXPECT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context), 0);
    EXPECT_EQ(field->fieldComputed, 0);
    EXPECT_EQ(field->columnCount, 0);
    EXPECT_TRUE(surface.calls().empty());
    EXPECT_EQ(field->ListKAndD(DesignSection::AsEntered(field->layerSet), surface), 0);
    EXPECT_TRUE(surface.calls().empty());
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_NE(messages.messages()[0].find("无法计算"), std::string::npos);
    EXPECT_EQ(messages.messages()[0], messages.messages()[1]);
}

// The run needs the grid; R, S, D and K do not, so the listing shows them for layers without
// divisions.
TEST(Refusal, LayersWithoutDivisionsStopTheRunButNotTheListing) {
    struct Case {
        int first, second;
        const char* runMessagePart;
    };
    for (const Case c : {Case{0, 0, "各构造层都没有划分网格"}, Case{12, 0, "第 2 层的网格数 0"}}) {
        auto field = MakeDocumentField();
        AddTestLayer(*field, 100, 340, c.first);
        AddTestLayer(*field, 340, 360, c.second, test::kMortar);
        field->CloseDay();
        ScopedMessageRecorder messages;
        RecordingSurface run;
        RunContext context;
        context.surface = &run;
        EXPECT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context), 0);
        EXPECT_EQ(field->fieldComputed, 0);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].find(c.runMessagePart), std::string::npos) << messages.messages()[0];

        RecordingSurface listing;
        EXPECT_EQ(field->ListKAndD(DesignSection::AsEntered(field->layerSet), listing), 1);
        EXPECT_EQ(messages.messages().size(), 1u);
        const SteadyIndices ix = ComputeSteadyIndices(*field, DesignSection::AsEntered(field->layerSet));
        EXPECT_EQ(listing.textAt(480, 220 + 40 * 2),
                  Format(" 传热系数 K =%6.3f ", static_cast<double>(ix.K)));
        EXPECT_EQ(listing.textAt(480, 120 + 20 * 2), Format(" 热惰性 D =%6.3f ", static_cast<double>(ix.D)));
        EXPECT_GT(ix.K, 0.0f);
    }
}

struct InvalidCase {
    const char* what;
    void (*spoil)(TempField&);
    const char* expectedPart;
};

class ValidationTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(ValidationTest, RunAndListingRefuseAndNameTheLayer) {
    for (bool listing : {false, true}) {
        auto field = MakeDocumentField();
        AddTestLayer(*field, 100, 340, 12);
        AddTestLayer(*field, 340, 360, 2, test::kMortar);
        GetParam().spoil(*field);
        field->CloseDay();
        ScopedMessageRecorder messages;
        RecordingSurface surface;
        RunContext context;
        context.surface = &surface;
        const int result =
            listing ? field->ListKAndD(DesignSection::AsEntered(field->layerSet), surface)
                    : field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context);
        EXPECT_EQ(result, 0) << GetParam().what;
        EXPECT_EQ(field->fieldComputed, 0);
        ASSERT_EQ(messages.messages().size(), 1u) << GetParam().what;
        EXPECT_NE(messages.messages()[0].find(GetParam().expectedPart), std::string::npos)
            << messages.messages()[0];
        // nothing of the listing or of the run was drawn after the checks
        for (const auto* t : surface.texts())
            EXPECT_EQ(t->y1, 10) << t->text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValidationTest,
    ::testing::Values(
        InvalidCase{"conductivity 0", [](TempField& f) { f.layerSet.layers[1].conductivity = 0; },
                    "第 2 层的导热系数 λ = 0 "},
        InvalidCase{"density negative", [](TempField& f) { f.layerSet.layers[0].density = -5; },
                    "第 1 层的密度 ρ = -5 "},
        InvalidCase{
            "specific heat NaN",
            [](TempField& f) { f.layerSet.layers[1].specificHeat = std::numeric_limits<float>::quiet_NaN(); },
            "第 2 层的比热 c = nan "},
        InvalidCase{
            "conductivity infinite",
            [](TempField& f) { f.layerSet.layers[0].conductivity = std::numeric_limits<float>::infinity(); },
            "第 1 层的导热系数 λ = inf "},
        InvalidCase{"zero thickness",
                    [](TempField& f) {
                        f.layerSet.layers[1].xLeft = 340;
                        f.layerSet.layers[1].xRight = 340;
                    },
                    "第 2 层的厚度 0 mm"},
        InvalidCase{"inner coefficient 0", [](TempField& f) { f.innerCoefficient = 0; },
                    "内表面换热系数 αi = 0 "},
        InvalidCase{"outer coefficient negative", [](TempField& f) { f.outerCoefficient = -19; },
                    "外表面换热系数 αe = -19 "}));

TEST(Validation, NonFiniteHourlyInputStopsTheRunOnly) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12);
    field->outdoorAirHourly[13] = std::numeric_limits<float>::quiet_NaN();
    ScopedMessageRecorder messages;
    RecordingSurface surface;
    EXPECT_EQ(field->ListKAndD(DesignSection::AsEntered(field->layerSet), surface),
              1); // the steady indices do not use the day
    RunContext context;
    context.surface = &surface;
    EXPECT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("13 点的室外空气温度"), std::string::npos);
    EXPECT_EQ(field->fieldComputed, 0);
}

} // namespace
} // namespace zelvin
