// Cases stepped together in vector lanes must give what each gives alone, to the bit.
#include "engine/CaseLanes.h"
#include "engine/RunResult.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace zelvin {
namespace {

// One section under eight different days: sun, outdoor and indoor air vary with the case.
std::vector<std::unique_ptr<TempField>> Cases(int count, int brickDivisions) {
    std::vector<std::unique_ptr<TempField>> cases;
    for (int c = 0; c < count; ++c) {
        auto f = test::MakeDocumentField();
        test::AddTestLayer(*f, 100, 120, 3, test::kMortar, "砂浆");
        test::AddTestLayer(*f, 120, 360, brickDivisions);
        RegenerateHourly(f->outdoorAirHourly, 28.0f + 1.7f * static_cast<float>(c),
                         3.0f + 0.4f * static_cast<float>(c));
        RegenerateHourly(f->indoorAirHourly, 26.0f + 0.3f * static_cast<float>(c), c % 2 ? 1.5f : 0.0f);
        for (int h = 6; h <= 18; ++h)
            f->solarHourly[h] = static_cast<float>((80 + 37 * c) * (h - 6) * (18 - h)) / 10.0f;
        f->CloseDay();
        cases.push_back(std::move(f));
    }
    return cases;
}

DesignConditions Conditions(const TempField& f) {
    DesignConditions conditions = StoredConditions(f);
    conditions.airConditionedRoom = true;
    conditions.verdictCityName = std::string("x");
    return conditions;
}

void Prepare(TempField& f) {
    NullSurface surface;
    ASSERT_TRUE(f.BeginCalculation(DesignSection::AsEntered(f.layerSet), Conditions(f), surface, nullptr));
}

void ExpectSameRun(const TempField& lane, const TempField& alone, int c) {
    EXPECT_EQ(std::memcmp(lane.fieldHistory.data(), alone.fieldHistory.data(), sizeof lane.fieldHistory), 0)
        << "case " << c;
    // The solver whole: the node temperatures where the days ended and where the next step starts.
    EXPECT_EQ(std::memcmp(&lane.solver, &alone.solver, sizeof lane.solver), 0) << "case " << c;
    EXPECT_EQ(lane.periodicResidual, alone.periodicResidual) << "case " << c;
}

TEST(CaseLanesTest, LanesGiveEachCaseItsOwnRunToTheBit) {
    ScopedMessageRecorder quiet;
    struct Run {
        int cases;
        int divisions;
        bool portable;
    };
    // A full set of lanes, a part-filled one, one case alone, a single-division layer set.
    for (const Run run : {Run{8, 48, false}, Run{3, 48, false}, Run{1, 12, false}, Run{8, 48, true},
                          Run{5, 1, true}, Run{5, 1, false}}) {
        auto lanes = Cases(run.cases, run.divisions);
        auto alone = Cases(run.cases, run.divisions);
        std::vector<TempField*> fields;
        for (int c = 0; c < run.cases; ++c) {
            Prepare(*lanes[c]);
            Prepare(*alone[c]);
            fields.push_back(lanes[c].get());
            ASSERT_TRUE(CaseLanes::ShareSolver(*lanes[0], *lanes[c]));
        }
        if (run.portable)
            CaseLanes::RunDesignDaysPortable(fields);
        else
            CaseLanes::RunDesignDays(fields);
        for (int c = 0; c < run.cases; ++c) {
            alone[c]->RunDesignDays();
            SCOPED_TRACE(testing::Message() << run.cases << " cases, " << run.divisions << " divisions");
            ExpectSameRun(*lanes[c], *alone[c], c);
            // The day really differs between the cases.
            if (c > 0) {
                EXPECT_NE(lanes[c]->fieldHistory[100][2], lanes[0]->fieldHistory[100][2]);
            }
            const auto a =
                lanes[c]->EndCalculation(DesignSection::AsEntered(lanes[c]->layerSet), Conditions(*lanes[c]));
            const auto b =
                alone[c]->EndCalculation(DesignSection::AsEntered(alone[c]->layerSet), Conditions(*alone[c]));
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->verdict.text, b->verdict.text);
        }
    }
}

TEST(CaseLanesTest, CasesThatDoNotShareTheMatrixStepAlone) {
    ScopedMessageRecorder quiet;
    auto lanes = Cases(2, 24);
    auto alone = Cases(2, 24);
    for (auto* set : {&lanes, &alone}) {
        (*set)[1]->outerCoefficient = 23.0f;
        Prepare(*(*set)[0]);
        Prepare(*(*set)[1]);
    }
    EXPECT_FALSE(CaseLanes::ShareSolver(*lanes[0], *lanes[1]));
    std::vector<TempField*> fields{lanes[0].get(), lanes[1].get()};
    CaseLanes::RunDesignDays(fields);
    for (int c = 0; c < 2; ++c) {
        alone[c]->RunDesignDays();
        ExpectSameRun(*lanes[c], *alone[c], c);
    }
}

} // namespace
} // namespace zelvin
