#include "engine/RunResult.h"
#include "EngineTestSupport.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

// The run returns what it stored and what it showed; the wave entries follow the day.
TEST(RunResult, HoldsWhatTheRunStoredAndShowed) {
    struct Case {
        float indoorAmplitude, solar;
        bool envelope, innerSurface, twoWay;
    };
    for (const Case c : {Case{0.0f, 500.0f, true, false, false}, Case{2.0f, 500.0f, false, false, true}}) {
        auto field = MakeDocumentField();
        AddTestLayer(*field, 100, 340, 24);
        RegenerateHourly(field->indoorAirHourly, 26.0f, c.indoorAmplitude);
        field->solarHourly[12] = c.solar;
        field->CloseDay();
        ScopedMessageRecorder messages;
        RunContext context;
        context.conditions = StoredConditions(*field);
        context.conditions->airConditionedRoom = true;
        context.conditions->verdictCityName = "广州";
        const RunResult r = field->Calculate(DesignSection::AsEntered(field->layerSet), context);
        ASSERT_TRUE(r.accepted);
        EXPECT_TRUE(messages.messages().empty()) << "the run shows nothing; its caller shows the message";
        EXPECT_EQ(r.message, r.verdict.text); // no climate source without one
        EXPECT_EQ(r.verdict.theta, field->seriesStats[kInnerSurface][kMax]);
        EXPECT_EQ(r.verdict.limit, field->seriesStats[kIndoorAir][kMax] + (r.verdict.heavy ? 2.0f : 3.0f));
        EXPECT_EQ(r.seriesStats, field->seriesStats);
        EXPECT_EQ(r.extremeTimes, field->extremeTimes);
        EXPECT_EQ(r.dailyHeat, field->dailyHeat);
        EXPECT_EQ(r.inertiaD, field->inertiaD);
        EXPECT_EQ(r.coefficientK, field->coefficientK);
        EXPECT_EQ(r.periodicResidual, field->periodicResidual);
        EXPECT_EQ(r.envelope.has_value(), c.envelope);
        EXPECT_EQ(r.innerSurface.has_value(), c.innerSurface);
        ASSERT_EQ(r.twoWay.has_value(), c.twoWay);
        if (r.envelope) {
            EXPECT_EQ(r.envelope->factor, EnvelopeAttenuation(*field).factor);
        }
        if (r.twoWay) {
            EXPECT_EQ(r.twoWay->lagMinutes, TwoWayAttenuation(*field).lagMinutes);
        }
    }
}

// With a city the message names the climate data below the verdict.
TEST(RunResult, TheMessageNamesTheClimateSourceBelowTheVerdict) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 24);
    field->CloseDay();
    ScopedMessageRecorder messages;
    RunContext context;
    context.conditions = StoredConditions(*field);
    context.conditions->climateSourceLine = "气象数据：示例";
    const RunResult r = field->Calculate(DesignSection::AsEntered(field->layerSet), context);
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.message, r.verdict.text + "\n气象数据：示例");
    EXPECT_TRUE(messages.messages().empty());
}

TEST(RunResult, ARefusedRunIsNotAccepted) {
    auto field = MakeDocumentField();
    ScopedMessageRecorder messages;
    EXPECT_FALSE(field->Calculate(DesignSection::AsEntered(field->layerSet), RunContext{}).accepted);
    EXPECT_EQ(messages.messages().size(), 1u);
}

} // namespace
} // namespace zelvin
