#include "EngineTestSupport.h"
#include "platform/Messages.h"
#include "platform/RecordingSurface.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

bool AnyMessageHas(const ScopedMessageRecorder& messages, const std::string& part) {
    for (const std::string& m : messages.messages())
        if (m.find(part) != std::string::npos)
            return true;
    return false;
}

// Positive values so extreme that the steady indices overflow are refused by the run and the
// listing alike, before anything is computed.
struct ExtremeCase {
    const char* name;
    void (*spoil)(TempField&);
    const char* messagePart;
};

class ExtremeValues : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeValues, AreRefusedBeforeAnyResultIsFormed) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 24);
    GetParam().spoil(*field);
    RecordingSurface surface;
    {
        ScopedMessageRecorder messages;
        RunContext context;
        context.surface = &surface;
        EXPECT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context), 0);
        EXPECT_TRUE(AnyMessageHas(messages, GetParam().messagePart));
    }
    EXPECT_EQ(field->fieldComputed, 0);
    ScopedMessageRecorder messages;
    field->ListKAndD(DesignSection::AsEntered(field->layerSet), surface);
    for (const auto* text : surface.texts())
        EXPECT_EQ(text->text.find("inf"), std::string::npos) << text->text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtremeValues,
                         ::testing::Values(ExtremeCase{"conductivityNearSmallestFloat",
                                                       [](TempField& f) {
                                                           f.layerSet.layers[0].conductivity = 7e-39f;
                                                       },
                                                       "导热系数 λ应在 0.001 ~ 500"},
                                           ExtremeCase{"outerCoefficientNearSmallestFloatInTheSun",
                                                       [](TempField& f) {
                                                           f.outerCoefficient = 1e-38f;
                                                           f.solarHourly[12] = 800.0f;
                                                       },
                                                       "外表面换热系数 αe应在 0.5 ~ 200"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ComputedDay : public ::testing::Test {
  protected:
    void SetUp() override {
        field = MakeDocumentField();
        AddTestLayer(*field, 100, 340, 24);
        ScopedMessageRecorder messages;
        RunContext context;
        ASSERT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context), 1);
    }
    std::unique_ptr<TempField> field;
};

TEST_F(ComputedDay, SoundResultsPass) {
    ScopedMessageRecorder messages;
    EXPECT_EQ(field->CheckResults(), 1);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ComputedDay, ATemperatureOutsideTheDrivingRangeIsNotTrusted) {
    field->fieldHistory[100][0] = 3826.0f;
    ScopedMessageRecorder messages;
    EXPECT_EQ(field->CheckResults(), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("3826.00"), std::string::npos) << messages.messages()[0];
    EXPECT_NE(messages.messages()[0].find("08:20"), std::string::npos) << messages.messages()[0];
}

TEST_F(ComputedDay, ANumberThatIsNotFiniteIsNotTrusted) {
    field->dailyHeat[1] = std::numeric_limits<float>::quiet_NaN();
    ScopedMessageRecorder messages;
    EXPECT_EQ(field->CheckResults(), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].find("nan"), std::string::npos);
}

// A run refused once its checks have passed (an unbounded sol-air temperature, or results the
// check does not trust) leaves every result and flag of the run before it.
struct LateRefusal {
    const char* name;
    void (*spoil)(TempField&);
    const char* messagePart;
};

class RefusedRun : public ::testing::TestWithParam<LateRefusal> {};

TEST_P(RefusedRun, LeavesThePreviousResultsAsTheyWere) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 24);
    field->solarHourly[12] = 600.0f;
    field->CloseDay();
    {
        ScopedMessageRecorder messages;
        ASSERT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), RunContext{}),
                  1);
    }
    GetParam().spoil(*field);
    const auto before = std::make_unique<TempField>(*field);

    ScopedMessageRecorder messages;
    EXPECT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), RunContext{}), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find(GetParam().messagePart), std::string::npos)
        << messages.messages()[0];

    EXPECT_EQ(field->fieldComputed, 1);
    EXPECT_EQ(field->fieldHistory, before->fieldHistory);
    EXPECT_EQ(field->seriesStats, before->seriesStats);
    EXPECT_EQ(field->extremeTimes, before->extremeTimes);
    EXPECT_EQ(field->dailyHeat, before->dailyHeat);
    EXPECT_EQ(field->solAirSeries, before->solAirSeries);
    EXPECT_EQ(field->innerFlowSeries, before->innerFlowSeries);
    EXPECT_EQ(field->hourlyMax, before->hourlyMax);
    EXPECT_EQ(field->hourlyMin, before->hourlyMin);
    EXPECT_EQ(std::memcmp(&field->solver, &before->solver, sizeof field->solver), 0);
    EXPECT_EQ(field->periodicResidual, before->periodicResidual);
    EXPECT_EQ(field->inertiaD, before->inertiaD);
    EXPECT_EQ(field->coefficientK, before->coefficientK);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRun,
                         ::testing::Values(LateRefusal{"unboundedSolAir",
                                                       [](TempField& f) {
                                                           f.outerCoefficient = 1e-36f;
                                                           f.solarHourly[12] = 800.0f;
                                                       },
                                                       "外表面换热系数 αe应在 0.5 ~ 200"},
                                           // finite air temperatures whose day sums overflow
                                           LateRefusal{"untrustedResults",
                                                       [](TempField& f) {
                                                           f.indoorAirHourly.fill(3e38f);
                                                           f.outdoorAirHourly.fill(-3e38f);
                                                       },
                                                       "0 点的室内空气温度应在 -80 ~ 100 °C"},
                                           // so thick, heavy and insulating, at the ends of
                                           // their bounds, that no wave reaches the inner surface
                                           LateRefusal{"infiniteAttenuation",
                                                       [](TempField& f) {
                                                           Layer& l = f.layerSet.layers[0];
                                                           l.xRight = l.xLeft + 3000.0f;
                                                           l.conductivity = 0.001f;
                                                           l.density = 25000.0f;
                                                           l.specificHeat = 20.0f;
                                                           l.storageCoefficient = 6.0f;
                                                       },
                                                       "衰减倍数超出可计算的范围"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvin
