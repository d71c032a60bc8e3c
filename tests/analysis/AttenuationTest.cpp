/*
 * Checks how the time lag and the damping of a temperature wave are worked out and printed. The
 * lag cases feed peak times straight to LagMinutes; the other tests overwrite statistics or peak
 * times of a MakeDay field and pass it to the attenuation functions. The series are not changed to
 * match, so the expected numbers follow from the values written in the tests, and a later
 * FillStatistics would replace them.
 */
#include "engine/Attenuation.h"
#include "analysis/ChartText.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

// Peak times in minutes of the day, excitation first; LagMinutes takes them the other way round.
struct LagCase {
    const char* name;
    float excitation;
    float response;
    const char* clock;
};

class Lag : public ::testing::TestWithParam<LagCase> {};

TEST_P(Lag, WrapsIntoTheNextDay) {
    const LagCase& c = GetParam();
    EXPECT_EQ(ClockText(LagMinutes(c.response, c.excitation)), c.clock);
}

// A response earlier on the clock belongs to the next day: 120 - 840 = -720, and 1440 more gives
// 720 minutes, or 12:00. Equal times give 0, not a full day.
INSTANTIATE_TEST_SUITE_P(Cases, Lag,
                         ::testing::Values(LagCase{"SameDay", 780, 1230, "07:30"},
                                           LagCase{"NextDay", 840, 120, "12:00"},
                                           LagCase{"AcrossMidnight", 1380, 60, "02:00"},
                                           LagCase{"SameSample", 600, 600, "00:00"},
                                           LagCase{"LastSample", 0, 1435, "23:55"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AttenuationFactor, IsPrintedSixCharactersWide) {
    auto f = test::MakeDay();
    // The sol-air range of 20 over the inner surface range of 1.6 gives 12.5.
    f->seriesStats[kSolAir] = {40.0f, 20.0f, 30.0f, 30.0f};
    f->seriesStats[kInnerSurface] = {27.8f, 26.2f, 27.0f, 27.0f};
    AttenuationResult r = EnvelopeAttenuation(*f);
    EXPECT_FALSE(r.factorInfinite);
    EXPECT_EQ(FormatText("%6.2f", {AttenuationFactorForText(r)}), " 12.50");

    // A surface that does not vary would make the divisor zero, which the flag reports. The sign ∞
    // counts as one character, so five blanks bring it to six.
    f->seriesStats[kInnerSurface] = {27.0f, 27.0f, 27.0f, 27.0f};
    r = EnvelopeAttenuation(*f);
    EXPECT_TRUE(r.factorInfinite);
    EXPECT_EQ(FormatText("%6.2f", {AttenuationFactorForText(r)}), "     ∞");
}

TEST(AttenuationResults, TakeTheExcitationOfEachCommand) {
    auto f = test::MakeDay();
    f->seriesStats[kSolAir] = {45.0f, 25.0f, 35.0f, 35.0f};
    f->seriesStats[kIndoorAir] = {28.0f, 24.0f, 26.0f, 26.0f};
    f->seriesStats[kInnerSurface] = {28.0f, 26.0f, 27.0f, 27.0f};
    // The surface peak at 60 comes 720 minutes after the sol-air peak and 120 after the indoor
    // one, so a result taken from the wrong excitation shows up in its lag.
    f->extremeTimes[kSolAirMaxTime] = 780;
    f->extremeTimes[kIndoorAirMaxTime] = 1380;
    f->extremeTimes[kInnerSurfaceMaxTime] = 60;

    AttenuationResult envelope = EnvelopeAttenuation(*f);
    EXPECT_EQ(envelope.lagMinutes, 720);
    EXPECT_FLOAT_EQ(envelope.factor, 10.0f);
    AttenuationResult inner = InnerSurfaceAttenuation(*f);
    EXPECT_EQ(inner.lagMinutes, 120);
    EXPECT_FLOAT_EQ(inner.factor, 2.0f);
    AttenuationResult two = TwoWayAttenuation(*f);
    EXPECT_EQ(two.lagMinutes, 720);
    EXPECT_FLOAT_EQ(two.innerSurfaceMaximum, 28.0f);
}

struct AppliesCase {
    const char* name;
    int fieldComputed;
    bool indoorVaries;
    bool solAirVaries;
    bool envelope, innerSurface, twoWay;
};

class WaveCommands : public ::testing::TestWithParam<AppliesCase> {};

TEST_P(WaveCommands, AreOfferedByWhichWavesVary) {
    const AppliesCase& c = GetParam();
    auto f = test::MakeDay();
    f->fieldComputed = c.fieldComputed;
    f->seriesStats[kIndoorAir] =
        c.indoorVaries ? std::array<float, 4>{27, 25, 26, 26} : std::array<float, 4>{26, 26, 26, 26};
    f->seriesStats[kSolAir] =
        c.solAirVaries ? std::array<float, 4>{45, 25, 35, 35} : std::array<float, 4>{30, 30, 30, 30};
    EXPECT_EQ(EnvelopeApplies(*f), c.envelope);
    EXPECT_EQ(InnerSurfaceApplies(*f), c.innerSurface);
    EXPECT_EQ(TwoWayApplies(*f), c.twoWay);
}

// No row offers more than one command: when both waves vary the two-way one replaces the other
// two, and an uncomputed field offers none even though both vary.
INSTANTIATE_TEST_SUITE_P(Rules, WaveCommands,
                         ::testing::Values(AppliesCase{"SolAirOnly", 1, false, true, true, false, false},
                                           AppliesCase{"IndoorOnly", 1, true, false, false, true, false},
                                           AppliesCase{"Both", 1, true, true, false, false, true},
                                           AppliesCase{"Neither", 1, false, false, false, false, false},
                                           AppliesCase{"NotComputed", 0, true, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvin
