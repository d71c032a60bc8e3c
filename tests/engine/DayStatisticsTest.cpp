#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

// A field with a set of day series written directly, N = 3.
std::unique_ptr<TempField> FieldWithDay() {
    auto field = test::MakeDocumentField();
    field->columnCount = 3;
    field->innerCoefficient = 10.0f;
    field->outerCoefficient = 20.0f;
    for (int k = 0; k < kSamplesPerDay; ++k) {
        field->fieldHistory[k].fill(0.0f);
        field->fieldHistory[k][0] = 30.0f;
        field->fieldHistory[k][4] = 35.0f;
        field->indoorAirSeries[k] = 29.0f;
        field->outdoorAirSeries[k] = 33.0f;
        field->solAirSeries[k] = 35.5f;
    }
    return field;
}

TEST(DayStatistics, ConstantSeriesAndDailyHeat) {
    auto field = FieldWithDay();
    field->ComputeDayStatistics(field->innerCoefficient, field->outerCoefficient);
    EXPECT_FLOAT_EQ(field->innerFlowSeries[0], 10.0f);
    EXPECT_FLOAT_EQ(field->outerFlowSeries[5], 10.0f);
    EXPECT_FLOAT_EQ(field->dailyHeat[0], 240.0f);
    EXPECT_FLOAT_EQ(field->dailyHeat[1], 240.0f);
    for (int s = 0; s < kSeriesCount; ++s) {
        EXPECT_EQ(field->seriesStats[s][kMax], field->seriesStats[s][kMin]) << s;
        EXPECT_EQ(field->seriesStats[s][kMidRange], field->seriesStats[s][kMax]) << s;
        EXPECT_FLOAT_EQ(field->seriesStats[s][kMean], field->seriesStats[s][kMax]) << s;
    }
    EXPECT_EQ(field->seriesStats[kOuterSurface][kMax], 35.0f); // node N+1
    for (float t : field->extremeTimes)
        EXPECT_EQ(t, 1435.0f);
}

TEST(DayStatistics, TiesGoToTheLaterSampleAndSample0Counts) {
    auto field = FieldWithDay();
    field->fieldHistory[72][0] = 31.0f;  // 06:00
    field->fieldHistory[216][0] = 31.0f; // 18:00
    field->fieldHistory[100][0] = 28.0f;
    field->solAirSeries[0] = 50.0f;   // maximum only at 00:00
    field->solAirSeries[288] = 60.0f; // sample 288 takes no part
    field->outdoorAirSeries[287] = 10.0f;
    field->ComputeDayStatistics(field->innerCoefficient, field->outerCoefficient);
    EXPECT_EQ(field->extremeTimes[kInnerSurfaceMaxTime], 1080.0f);
    EXPECT_EQ(field->extremeTimes[kInnerSurfaceMinTime], 500.0f);
    EXPECT_EQ(field->extremeTimes[kSolAirMaxTime], 0.0f);
    EXPECT_EQ(field->seriesStats[kSolAir][kMax], 50.0f);
    EXPECT_EQ(field->extremeTimes[kSolAirMinTime], 1435.0f);
    EXPECT_EQ(field->extremeTimes[kOutdoorAirMinTime], 1435.0f);
    EXPECT_EQ(field->seriesStats[kOutdoorAir][kMin], 10.0f);
    EXPECT_FLOAT_EQ(field->seriesStats[kInnerSurface][kMidRange], (31.0f + 28.0f) * 0.5f);
    EXPECT_FLOAT_EQ(field->seriesStats[kInnerSurface][kMean], (30.0f * 285 + 31 + 31 + 28) / 288.0f);
    // the heat flows follow the surface temperatures; their sample 288 repeats sample 0
    EXPECT_FLOAT_EQ(field->innerFlowSeries[72], 20.0f);
    EXPECT_EQ(field->extremeTimes[kInnerFlowMaxTime], 1080.0f);
    EXPECT_EQ(field->outerFlowSeries[288], field->outerFlowSeries[0]);
    EXPECT_FLOAT_EQ(field->outerFlowSeries[0], (50.0f - 35.0f) * 20.0f);
}

} // namespace
} // namespace zelvin
