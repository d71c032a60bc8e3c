// The checks of the temperature run and of the K and D listing as the window shows them: the
// progress texts the view gets and the refusals shown, in their words and order.
#include "document/RunOnView.h"
#include "engine/SteadyIndices.h"
#include "platform/Format.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"
#include "platform/RecordingSurface.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

int RunOnView(TempField& field, DrawingSurface& surface) {
    return RunTemperaturesOnView(field, DesignSection::AsEntered(field.layerSet), StoredConditions(field),
                                 surface, ViewGeometry{})
                   .accepted
               ? 1
               : 0;
}

int List(TempField& field, DrawingSurface& surface) {
    return ListKAndDOnView(field, DesignSection::AsEntered(field.layerSet), StoredConditions(field), surface);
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
        const int result = RunOnView(*field, surface);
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
        const int result = List(*field, surface);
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
        const int result = listing ? List(*field, surface) : RunOnView(*field, surface);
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
    ASSERT_EQ(RunOnView(*field, surface), 1);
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
    EXPECT_EQ(RunOnView(*field, surface), 0);
    EXPECT_EQ(field->fieldComputed, 0);
    EXPECT_EQ(field->columnCount, 0);
    EXPECT_TRUE(surface.calls().empty());
    EXPECT_EQ(List(*field, surface), 0);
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
        EXPECT_EQ(RunOnView(*field, run), 0);
        EXPECT_EQ(field->fieldComputed, 0);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].find(c.runMessagePart), std::string::npos) << messages.messages()[0];

        RecordingSurface listing;
        EXPECT_EQ(List(*field, listing), 1);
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
        const int result = listing ? List(*field, surface) : RunOnView(*field, surface);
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
    EXPECT_EQ(List(*field, surface), 1); // the steady indices do not use the day
    EXPECT_EQ(RunOnView(*field, surface), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("13 点的室外空气温度"), std::string::npos);
    EXPECT_EQ(field->fieldComputed, 0);
}

} // namespace
} // namespace zelvin
