#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using test::MakeDocumentField;

TEST(BoundarySeries, DocumentDefaults) {
    auto field = MakeDocumentField();
    EXPECT_FLOAT_EQ(field->outdoorAirHourly[2], 35.0f);
    EXPECT_NEAR(field->outdoorAirHourly[8], 40.0f, 1e-5);
    EXPECT_NEAR(field->outdoorAirHourly[20], 40.0f, 1e-5);
    EXPECT_FLOAT_EQ(field->outdoorAirHourly[14], 45.0f);
    for (int h = 0; h < kHours; ++h)
        EXPECT_EQ(field->indoorAirHourly[h], 26.0f);
    field->CloseDay();
    const auto solAir = field->FormHourlySolAir(field->outerCoefficient);
    for (int h = 0; h < kHours; ++h)
        EXPECT_EQ(solAir[h], field->outdoorAirHourly[h]);
}

TEST(BoundarySeries, SolAirRiseAndExtremes) {
    auto field = MakeDocumentField();
    field->solarHourly[12] = 800.0f;
    const auto solAir = field->FormHourlySolAir(field->outerCoefficient);
    EXPECT_NEAR(solAir[12] - field->outdoorAirHourly[12], 29.47f, 0.005f);
    EXPECT_FLOAT_EQ(field->hourlyExtremes[0], 26.0f);
    EXPECT_FLOAT_EQ(field->hourlyExtremes[1], 26.0f);
    EXPECT_FLOAT_EQ(field->hourlyExtremes[2], 26.0f * 24);
    EXPECT_FLOAT_EQ(field->hourlyExtremes[3], solAir[12]);
    EXPECT_FLOAT_EQ(field->hourlyExtremes[4], 35.0f);
    EXPECT_FLOAT_EQ(field->hourlyMax, solAir[12]);
    EXPECT_FLOAT_EQ(field->hourlyMin, 26.0f); // the indoor curve is lower than every sol-air value
}

TEST(BoundarySeries, ClosingTheDayMakesHour24EqualHour0) {
    auto field = MakeDocumentField();
    field->outdoorAirHourly[24] = 99.0f;
    field->indoorAirHourly[24] = -3.0f;
    field->solarHourly[24] = 500.0f;
    field->CloseDay();
    EXPECT_EQ(field->outdoorAirHourly[24], field->outdoorAirHourly[0]);
    EXPECT_EQ(field->indoorAirHourly[24], field->indoorAirHourly[0]);
    EXPECT_EQ(field->solarHourly[24], field->solarHourly[0]);
}

TEST(BoundarySeries, FiveMinuteInterpolation) {
    auto field = MakeDocumentField();
    field->indoorAirHourly[0] = 24.0f;
    field->indoorAirHourly[1] = 36.0f;
    field->solarHourly[11] = 0.0f;
    field->solarHourly[12] = 800.0f;
    const float he = field->outerCoefficient;
    field->FormFirstSample(he);
    EXPECT_EQ(field->indoorAirSeries[0], 24.0f);
    EXPECT_EQ(field->outdoorAirSeries[0], field->outdoorAirHourly[0]);
    const StepBoundary first = field->FormSample(0, 1, he); // 00:05
    EXPECT_FLOAT_EQ(field->indoorAirSeries[1], 25.0f);
    EXPECT_FLOAT_EQ(field->outdoorAirSeries[1],
                    field->outdoorAirHourly[0] +
                        (field->outdoorAirHourly[1] - field->outdoorAirHourly[0]) / 12);
    EXPECT_EQ(first.inner, field->indoorAirSeries[1]);
    EXPECT_EQ(first.outer, field->solAirSeries[1]);

    field->FormSample(11, 6, he); // 11:30: the radiation is interpolated before sol-air is formed
    const int k = 12 * 11 + 6;
    EXPECT_NEAR(field->solAirSeries[k] - field->outdoorAirSeries[k], 400.0f * 0.7f / 19.0f, 1e-4);

    field->FormSample(23, 12, he); // 24:00 lands on hour 24
    EXPECT_FLOAT_EQ(field->outdoorAirSeries[288], field->outdoorAirHourly[24]);
}

} // namespace
} // namespace zelvin
