#include "engine/RunObserver.h"
#include "EngineTestSupport.h"
#include "engine/RunResult.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

// An observer given to the run is told before and after each check, of every day and hour, at
// the moment's temperatures; the run draws and shows nothing itself.
TEST(RunObserver, IsToldTheChecksDaysAndHours) {
    struct Recorder : RunObserver {
        std::vector<std::pair<RunCheck, bool>> checks;
        std::vector<int> days;
        std::vector<std::pair<int, int>> hours;
        std::vector<double> innerSurface;
        void CheckStarted(RunCheck check) override { checks.emplace_back(check, false); }
        void CheckPassed(RunCheck check) override { checks.emplace_back(check, true); }
        void DayStarted(TempField&, int day) override { days.push_back(day); }
        void HourReached(TempField& f, int day, int hour) override {
            hours.emplace_back(day, hour);
            innerSurface.push_back(f.solver.temperatures()[0]);
        }
    } recorder;
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12);
    field->CloseDay();
    ScopedMessageRecorder messages;
    RunContext context;
    context.observer = &recorder;
    ASSERT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context), 1);
    EXPECT_EQ(recorder.days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(recorder.hours.size(), 240u);
    EXPECT_EQ(recorder.hours[13], std::make_pair(1, 13));
    EXPECT_EQ(recorder.hours.back(), std::make_pair(10, 23));
    // Hour h of the last day is sample 12 h of the stored day.
    EXPECT_EQ(static_cast<float>(recorder.innerSurface[216 + 7]), field->fieldHistory[12 * 7][0]);
    const std::vector<std::pair<RunCheck, bool>> checks = {
        {RunCheck::Arrange, false},  {RunCheck::Arrange, true},      {RunCheck::Geometry, false},
        {RunCheck::Geometry, true},  {RunCheck::Coordinates, false}, {RunCheck::Coordinates, true},
        {RunCheck::Boundary, false}, {RunCheck::Boundary, true}};
    EXPECT_EQ(recorder.checks, checks);
    EXPECT_TRUE(messages.messages().empty());
}

TEST(TemperatureRunDrawing, RunWithoutSurfaceStillComputes) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12);
    field->CloseDay();
    ScopedMessageRecorder messages;
    ASSERT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), RunContext{}), 1);
    EXPECT_EQ(field->fieldComputed, 1);
}

// A failing check is told before, not after; its refusal comes back as the run's value and
// nothing is shown.
TEST(RunObserver, AFailingCheckIsToldOnlyBeforeAndItsRefusalReturned) {
    struct Recorder : RunObserver {
        std::vector<std::pair<RunCheck, bool>> checks;
        void CheckStarted(RunCheck check) override { checks.emplace_back(check, false); }
        void CheckPassed(RunCheck check) override { checks.emplace_back(check, true); }
    } recorder;
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 200, 10);
    AddTestLayer(*field, 210, 300, 10);
    field->CloseDay();
    ScopedMessageRecorder messages;
    RunContext context;
    context.observer = &recorder;
    const RunResult r = field->Calculate(DesignSection::AsEntered(field->layerSet), context);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.refusal.messages,
              (std::vector<std::string>{"第 1 个矩形与第 2 个矩形不连接 !", "GeomatricCheck Fail"}));
    const std::vector<std::pair<RunCheck, bool>> checks = {
        {RunCheck::Arrange, false}, {RunCheck::Arrange, true}, {RunCheck::Geometry, false}};
    EXPECT_EQ(recorder.checks, checks);
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
} // namespace zelvin
