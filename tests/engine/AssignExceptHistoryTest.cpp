// A lane reused for the next case of a sweep takes the model without its history; once it
// has run, it must be the same, byte for byte, as a whole copy of the model that ran the case.
#include "engine/RunResult.h"
#include "engine/TempField.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zelvin {
namespace {

void SetDay(TempField& f, float outdoorMean, float sun) {
    RegenerateHourly(f.outdoorAirHourly, outdoorMean, 4.5f);
    RegenerateHourly(f.indoorAirHourly, 26.0f, 0.0f);
    for (int h = 0; h < kHours; ++h)
        f.solarHourly[static_cast<std::size_t>(h)] =
            h >= 6 && h <= 18 ? sun * static_cast<float>((h - 6) * (18 - h)) : 0.0f;
    f.CloseDay();
}

void RunDay(TempField& f) {
    NullSurface surface;
    DesignConditions conditions = StoredConditions(f);
    conditions.airConditionedRoom = true;
    conditions.verdictCityName = std::string("x");
    ASSERT_TRUE(f.BeginCalculation(DesignSection::AsEntered(f.layerSet), conditions, surface, nullptr));
    f.RunDesignDays();
    ASSERT_TRUE(f.EndCalculation(DesignSection::AsEntered(f.layerSet), conditions));
}

TEST(AssignExceptHistoryTest, AReusedFieldEndsAsAWholeCopyWould) {
    ScopedMessageRecorder quiet;
    auto model = test::MakeDocumentField();
    test::AddTestLayer(*model, 100, 120, 3, test::kMortar, "砂浆");
    test::AddTestLayer(*model, 120, 360, 24);
    SetDay(*model, 30.0f, 20.0f);

    auto reused = std::make_unique<TempField>(*model);
    SetDay(*reused, 34.0f, 60.0f);
    RunDay(*reused);
    reused->AssignExceptHistory(*model);
    SetDay(*reused, 38.0f, 90.0f);
    RunDay(*reused);

    auto whole = std::make_unique<TempField>(*model);
    SetDay(*whole, 38.0f, 90.0f);
    RunDay(*whole);

    EXPECT_NE(reused->hourlyMax, model->hourlyMax); // the run did happen
    EXPECT_TRUE(test::SameModel(*reused, *whole));
}

TEST(AssignExceptHistoryTest, TakesEverythingButTheHistory) {
    auto model = test::MakeDocumentField();
    test::AddTestLayer(*model, 100, 220, 5);
    model->fieldHistory[7][3] = 1.5f;
    model->solAirSeries[288] = 2.5f;
    auto other = std::make_unique<TempField>();
    other->fieldHistory[7][3] = -4.0f;
    other->AssignExceptHistory(*model);
    EXPECT_EQ(other->layerSet.layerCount, 1);
    EXPECT_EQ(other->solAirSeries[288], 2.5f);
    EXPECT_EQ(other->fieldHistory[7][3], -4.0f);
}

} // namespace
} // namespace zelvin
