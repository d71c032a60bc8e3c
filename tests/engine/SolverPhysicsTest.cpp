/*
 * Runs the design-day temperature calculation on small wall sections and holds the results against
 * physics known independently: the steady linear profile, a day that closes on itself, equal heat
 * in and out, and a second march through the public step. Apart from the insulated-edge test, the
 * tests build a field, add layers and go through RunDay, which leaves histories, statistics and
 * heat sums in the field for the assertions. Where a test drives the solver itself, CloseDay,
 * CoordinatesCheck and FormHourlySolAir come before PrepareSolver, and the steps follow.
 */
#include "EngineTestSupport.h"
#include "engine/RunResult.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

// Gives 1 for an accepted run and 0 for a refused one, so callers can stop with ASSERT_EQ before
// they read results. CloseDay comes first because StoredConditions takes the conditions from the
// field as it then stands.
int RunDay(TempField& field, ScopedMessageRecorder& messages, bool airConditioned = true) {
    field.CloseDay();
    NullSurface surface;
    RunContext context;
    context.surface = &surface;
    context.conditions = StoredConditions(field);
    context.conditions->airConditionedRoom = airConditioned;
    context.conditions->verdictCityName = "示例";
    // The run shows nothing; its caller shows the verdict, as the temperature command does.
    const RunResult result = field.Calculate(DesignSection::AsEntered(field.layerSet), context);
    // After a refusal nothing is shown here, so the expectation below then requires that the
    // calculation itself has reported something.
    if (result.accepted)
        ShowMessage(result.message);
    EXPECT_FALSE(messages.messages().empty());
    return result.accepted ? 1 : 0;
}

// The analytic steady temperature at x (mm) of a section with constant air temperatures.
float SteadyTemperature(const TempField& field, float x, float ti, float te) {
    // Treats films and layers as resistances in series: one heat flow q passes through all of
    // them, and the temperature falls by q times the resistance already crossed.
    const auto& layers = field.layerSet.layers;
    const int n = field.layerSet.layerCount;
    // The sum is in m2 K/W, hence the 0.001 from mm to m. With films of 8.7 and 19.0 and 240 mm at
    // 0.81 W/(m K) it is 0.115 + 0.053 + 0.296 = 0.464.
    float r = 1.0f / field.innerCoefficient + 1.0f / field.outerCoefficient;
    for (int i = 0; i < n; ++i)
        r += (layers[i].xRight - layers[i].xLeft) * 0.001f / layers[i].conductivity;
    // Positive q runs from the room outwards. With ti = 26 and te = 40 it is negative, and the
    // temperature then rises towards the outside through the same formula.
    const float q = (ti - te) / r;
    float t = ti - q / field.innerCoefficient;
    for (int i = 0; i < n; ++i) {
        // The part of this layer that lies on the room side of x, clamped to its thickness. For a
        // layer from 200 to 250, x = 150 gives 0, x = 220 gives 20 and x = 300 gives 50, so the
        // loop needs no search for the layer holding x.
        const float inside =
            std::fmin(std::fmax(x - layers[i].xLeft, 0.0f), layers[i].xRight - layers[i].xLeft);
        t -= q * inside * 0.001f / layers[i].conductivity;
    }
    return t;
}

TEST(SolverPhysics, ConstantBoundariesEndOnTheSteadyLinearProfile) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 200, 10, {0.5f, 500.0f, 1.0f, 5.0f});
    AddTestLayer(*field, 200, 250, 5, {0.05f, 50.0f, 1.4f, 0.3f});
    test::SetConstantDay(*field, 20.0f, 0.0f);
    ScopedMessageRecorder messages;
    ASSERT_EQ(RunDay(*field, messages), 1);
    EXPECT_EQ(field->hourlyMin, 0.0f); // the field started at the lower air temperature
    // Nodes 0 and columnCount + 1 are the inner and outer surface, the ones between lie inside the
    // section; the loop covers both films as well as the layers.
    for (int m = 0; m <= field->columnCount + 1; ++m)
        EXPECT_NEAR(field->solver.temperatures()[m], SteadyTemperature(*field, field->nodeX[m], 20.0f, 0.0f),
                    0.01f)
            << m;
    // the ten days were run: the last day is the steady state at every sample
    EXPECT_NEAR(field->fieldHistory[0][0], field->fieldHistory[288][0], 1e-4);
}

// With one division the single interior node has a surface on either side, so its one equation has
// to hold both boundary terms at once.
TEST(SolverPhysics, SingleInteriorNodeCarriesBothFilms) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 1, {0.81f, 1800.0f, 1.05f, 10.63f});
    test::SetConstantDay(*field, 26.0f, 40.0f);
    ScopedMessageRecorder messages;
    ASSERT_EQ(RunDay(*field, messages), 1);
    ASSERT_EQ(field->columnCount, 1);
    for (int m = 0; m <= 2; ++m)
        EXPECT_NEAR(field->solver.temperatures()[m], SteadyTemperature(*field, field->nodeX[m], 26.0f, 40.0f),
                    0.01f)
            << m;
    // In a steady state the two daily sums are the same flow. The tolerance is taken from the
    // absolute value, so it stays positive whichever way the heat goes.
    EXPECT_NEAR(field->dailyHeat[0], field->dailyHeat[1], 0.01f * std::fabs(field->dailyHeat[1]));
}

TEST(SolverPhysics, SingleNodeUnderTheDefaultDayGivesFiniteResults) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 1);
    ScopedMessageRecorder messages;
    ASSERT_EQ(RunDay(*field, messages), 1);
    for (int k = 0; k < kSamplesPerDay; ++k)
        for (int m = 0; m <= 2; ++m)
            ASSERT_TRUE(std::isfinite(field->fieldHistory[k][m]));
    // Constant surface temperatures would be finite too; a maximum above the minimum shows that
    // the daily swing really reaches the room side.
    EXPECT_GT(field->seriesStats[kInnerSurface][kMax], field->seriesStats[kInnerSurface][kMin]);
}

// A half sine of sunshine between 6 and 18 h: 0 at 6, 424 at 9, 600 at 12. At 18 the rounded pi
// can leave the sine slightly below zero, which the max turns into 0.
std::unique_ptr<TempField> SunnyWall() {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 24, test::kBrick);
    AddTestLayer(*field, 340, 360, 4, test::kMortar);
    for (int h = 6; h <= 18; ++h)
        field->solarHourly[h] = std::max(0.0f, 600.0f * std::sin((h - 6) * 3.14159265f / 12.0f));
    field->SunDirection = 2;
    return field;
}

// Checks two different closings: the residual compares day ten with day nine, the loop compares
// the two ends of the one stored day.
TEST(SolverPhysics, TenthDayRepeatsTheNinth) {
    auto field = SunnyWall();
    ScopedMessageRecorder messages;
    ASSERT_EQ(RunDay(*field, messages), 1);
    EXPECT_LT(field->periodicResidual, 0.01f);
    // the periodic day closes on itself
    for (int m = 0; m <= field->columnCount + 1; ++m)
        EXPECT_NEAR(field->fieldHistory[288][m], field->fieldHistory[0][m], 0.01f) << m;
}

// The run eliminates the step's matrix once; a replay of the ten days through the public
// step, which solves the whole system every time, gives the same nodes within 1e-9 K and the
// same residual (the largest difference between day 10 and day 9), for sections of one node,
// ordinary walls, a thin metal sheet and the full 200 nodes.
TEST(SolverPhysics, TheRunAgreesWithAReplayStepByStep) {
    // Edges are in mm, as AddTestLayer takes them. Inside this test the name hides the engine's
    // own Layer.
    struct Layer {
        float left, right;
        int divisions;
        test::Material material;
    };
    // Three cells in a 0.6 mm sheet are 0.2 mm each, beside insulation in cells of about 5 mm; the
    // last section has 198 + 2 = 200 nodes.
    const std::vector<std::vector<Layer>> sections = {
        {{100, 600, 50, {1.74f, 2500.0f, 0.92f, 17.2f}}, {600, 700, 10, {0.04f, 30.0f, 1.4f, 0.3f}}},
        {{100, 340, 1, test::kBrick}},
        {{100, 100.6f, 3, {58.2f, 7850.0f, 0.48f, 126.0f}},
         {100.6f, 200, 20, {0.03f, 35.0f, 1.38f, 0.34f}},
         {200, 200.6f, 3, {58.2f, 7850.0f, 0.48f, 126.0f}}},
        {{100, 340, 198, test::kBrick}, {340, 360, 2, test::kMortar}},
    };
    for (std::size_t c = 0; c < sections.size(); ++c) {
        auto field = MakeDocumentField();
        for (const Layer& l : sections[c])
            AddTestLayer(*field, l.left, l.right, l.divisions, l.material);
        ScopedMessageRecorder messages;
        ASSERT_EQ(RunDay(*field, messages), 1) << c;

        // A second field gets the same layers and is prepared by hand in the order the solver
        // needs, so it shares no computed state with the run it is compared with.
        auto replay = MakeDocumentField();
        replay->layerSet = field->layerSet;
        replay->CloseDay();
        replay->CoordinatesCheck();
        replay->FormHourlySolAir(replay->outerCoefficient);
        ASSERT_EQ(replay->PrepareSolver(DesignSection::AsEntered(replay->layerSet), replay->innerCoefficient,
                                        replay->outerCoefficient),
                  1);
        TempFieldSolver& solver = replay->solver;
        const int nodes = replay->columnCount + 2;
        std::vector<std::vector<float>> day9(kSamplesPerDay, std::vector<float>(nodes));
        float residual = 0;
        double largest = 0;
        for (int day = 1; day <= 10; ++day) {
            // Day nine is kept as floats and day ten is compared with it as floats, to form the
            // residual the way it is compared below. The other maximum sets the double
            // temperatures against the stored floats; a float near 40 has a spacing of about 4e-6,
            // hence the 1e-5 allowed.
            auto sample = [&](int k) {
                for (int m = 0; m < nodes; ++m) {
                    const float t = static_cast<float>(solver.temperatures()[m]);
                    if (day == 9)
                        day9[k][m] = t;
                    if (day == 10) {
                        residual = std::fmax(residual, std::fabs(t - day9[k][m]));
                        largest = std::fmax(largest,
                                            std::fabs(solver.temperatures()[m] - field->fieldHistory[k][m]));
                    }
                }
            };
            // Sample 0 is taken before any step of the day. On day one it is the start field,
            // later it is the state that sample 288 of the day before recorded.
            sample(0);
            for (int h = 0; h < 24; ++h)
                for (int j = 1; j <= 12; ++j) {
                    const StepBoundary b = replay->FormSample(h, j, replay->outerCoefficient);
                    solver.Step(b.inner, replay->innerCoefficient, b.outer, replay->outerCoefficient);
                    // The index runs from 1 (h = 0, j = 1) to 288 (h = 23, j = 12), which together
                    // with sample 0 fills the day.
                    sample(12 * h + j);
                }
        }
        EXPECT_LT(largest, 1e-5) << c << ": the stored day (floats)";
        EXPECT_NEAR(field->periodicResidual, residual, 1e-6f) << c;
        // The final nodes are compared in double after 10 x 288 = 2880 steps, so the tolerance can
        // be far tighter than for the stored day.
        for (int m = 0; m < nodes; ++m)
            EXPECT_NEAR(field->solver.temperatures()[m], solver.temperatures()[m], 1e-9)
                << c << " node " << m;
    }
}

TEST(SolverPhysics, HeatInEqualsHeatOutOverTheDay) {
    auto field = SunnyWall();
    ScopedMessageRecorder messages;
    ASSERT_EQ(RunDay(*field, messages), 1);
    // The next tolerance is 1 % of this value, so it must be clearly positive or the comparison
    // would have no room at all.
    ASSERT_GT(field->dailyHeat[1], 100.0f); // a clear net flow into the room
    EXPECT_NEAR(field->dailyHeat[0], field->dailyHeat[1], 0.01f * field->dailyHeat[1]);
}

TEST(SolverPhysics, InsulatedOuterEdgeTakesNoHeat) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12);
    field->CloseDay();
    field->BoundaryCheck();
    // The outer edge is made insulating before CoordinatesCheck and PrepareSolver, so the solver
    // is prepared with that edge type.
    field->layerSet.layers[0].edgeType[2] = 2;
    field->CoordinatesCheck();
    field->FormHourlySolAir(field->outerCoefficient);
    ASSERT_EQ(field->PrepareSolver(DesignSection::AsEntered(field->layerSet), field->innerCoefficient,
                                   field->outerCoefficient),
              1);
    // 30 x 288 five-minute steps. The outdoor side is held at 60, so any heat let through that
    // edge would keep the section above 26.
    for (int i = 0; i < 8640; ++i) // thirty days
        field->solver.Step(26.0f, 8.7f, 60.0f, 19.0f);
    // the whole section settles at the indoor temperature
    for (int m = 0; m <= field->columnCount; ++m)
        EXPECT_NEAR(field->solver.temperatures()[m], 26.0f, 0.01f) << m;
}

TEST(TemperatureRun, DefaultDayAirConditionedWallIsJudgedAgainstTwentyEight) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12, test::kBrick);
    AddTestLayer(*field, 340, 360, 2, test::kMortar);
    ScopedMessageRecorder messages;
    ASSERT_EQ(RunDay(*field, messages), 1);
    ASSERT_EQ(messages.messages().size(), 1u);
    // A heavy wall may reach 2.0 above the indoor maximum, so 26 gives the 28 in the test's name.
    EXPECT_NE(messages.messages()[0].find("重质外墙（D=3.4 ≥ 2.5）"), std::string::npos);
    EXPECT_EQ(field->seriesStats[kIndoorAir][kMax], 26.0f);
    // The test sets no solar radiation, and the sol-air temperature must then be the outdoor air
    // itself, bit for bit.
    for (int k = 0; k < kSamplesPerDay; ++k)
        EXPECT_EQ(field->solAirSeries[k], field->outdoorAirSeries[k]);
    EXPECT_EQ(field->fieldComputed, 1);
    EXPECT_GT(field->inertiaD, 2.5f);
}

// Orientations run from 0 to 4. A 5 costs the run its verdict text, yet it is still accepted and
// its statistics and coefficients are stored.
TEST(TemperatureRun, BadOrientationOnlyReportsButStoresEverything) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12);
    field->SunDirection = 5;
    ScopedMessageRecorder messages;
    ASSERT_EQ(RunDay(*field, messages), 1);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], " 朝向出错 !!! SunDirection = 5");
    EXPECT_EQ(field->fieldComputed, 1);
    EXPECT_GT(field->coefficientK, 0.0f);
    EXPECT_GT(field->seriesStats[kInnerSurface][kMax], 26.0f);
}

} // namespace
} // namespace zelvin
