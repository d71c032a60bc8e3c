// The boundary conditions as one edit: the choices a study or zelvin-cli makes store what the
// boundary dialog stores, to the bit, and a figure outside its box is refused with nothing changed.
#include "document/BoundaryConditions.h"

#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/forms/BoundaryForm.h"
#include "forms/TwoCitiesClimate.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace zelvin {
namespace {

using testing::TwoCities;

constexpr FormControl BoundaryForm::Controls::*kOrientationRadios[5] = {
    &BoundaryForm::Controls::east, &BoundaryForm::Controls::south, &BoundaryForm::Controls::west,
    &BoundaryForm::Controls::north, &BoundaryForm::Controls::horizontal};

// A model whose figures the boxes cannot show exactly (more than six significant digits) and
// whose indoor air is not in hundredths: what the dialog keeps of them is the point.
void Untidy(TempField& f) {
    f.innerCoefficient = std::nextafter(8.7f, 9.0f);
    f.outerCoefficient = 19.123456f;
    f.absorptance = 0.7f;
    for (int h = 0; h < 24; ++h) {
        f.indoorAirHourly[h] = 26.004321f + 0.1f * static_cast<float>(h);
        f.outdoorAirHourly[h] = 30.1234567f;
        f.solarHourly[h] = 123.456789f;
    }
    f.outdoorMean = 30.1234567f;
    f.indoorMean = 26.5f;
    f.indoorAmplitude = 1.25f;
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameConditions(const CZelvinDoc& a, const CZelvinDoc& b) {
    const BoundaryConditions x = BoundaryConditions::Stored(a.field());
    const BoundaryConditions y = BoundaryConditions::Stored(b.field());
    EXPECT_EQ(x.city, y.city);
    EXPECT_EQ(x.orientation, y.orientation);
    for (int h = 0; h < 24; ++h) {
        EXPECT_TRUE(SameBits(x.indoorAir[h], y.indoorAir[h]))
            << h << ": " << x.indoorAir[h] << " " << y.indoorAir[h];
        EXPECT_TRUE(SameBits(x.outdoorAir[h], y.outdoorAir[h])) << h;
        EXPECT_TRUE(SameBits(x.solar[h], y.solar[h])) << h;
    }
    for (float BoundaryConditions::*v :
         {&BoundaryConditions::outdoorMean, &BoundaryConditions::outdoorAmplitude,
          &BoundaryConditions::indoorMean, &BoundaryConditions::indoorAmplitude,
          &BoundaryConditions::innerCoefficient, &BoundaryConditions::outerCoefficient,
          &BoundaryConditions::absorptance})
        EXPECT_TRUE(SameBits(x.*v, y.*v)) << x.*v << " " << y.*v;
    EXPECT_EQ(a.cityName, b.cityName);
    EXPECT_EQ(a.verdictCityName, b.verdictCityName);
    EXPECT_EQ(a.airConditionedRoom, b.airConditionedRoom);
    EXPECT_EQ(a.climateSource, b.climateSource);
}

struct Case {
    int city, orientation, indoorCondition;
};

class OneCaseAsTheDialog : public ::testing::TestWithParam<Case> {};

TEST_P(OneCaseAsTheDialog, StoresWhatTheDialogStores) {
    const Case& c = GetParam();
    const auto climate = TwoCities();
    ScopedMessageRecorder quiet;
    ProcessState stateA, stateB;
    CZelvinDoc byDialog(stateA), byCase(stateB);
    Untidy(byDialog.field());
    Untidy(byCase.field());

    BoundaryForm form(*climate);
    form.LoadFrom(byDialog.field());
    form.OnInitDialog();
    form.OnItemchangedCityList(c.city);
    form.ClickRadio(form.controls.*kOrientationRadios[c.orientation]);
    form.ClickRadio(c.indoorCondition == 0 ? form.controls.airConditioned : form.controls.naturalVentilation);
    ASSERT_TRUE(form.OnConfirm());
    form.StoreInto(byDialog);

    const BoundaryConditions conditions =
        BoundaryConditions::ForCase(byCase.field(), *climate, c.city, c.orientation, c.indoorCondition);
    ASSERT_EQ(conditions.Refusal(), "");
    ASSERT_TRUE(byCase.SetBoundaryConditions(conditions, *climate));
    ExpectSameConditions(byDialog, byCase);
    EXPECT_TRUE(byCase.IsModified());
    EXPECT_TRUE(byCase.computeEnabled);
}

INSTANTIATE_TEST_SUITE_P(Choices, OneCaseAsTheDialog,
                         ::testing::Values(Case{0, 1, 0}, Case{0, 4, 1}, Case{1, 2, 1}, Case{1, 0, 0}));

// Opened and confirmed without a choice, the dialog keeps the figures as its boxes show them.
TEST(BoundaryConditions, AsOpenedKeepsWhatTheBoxesShow) {
    const auto climate = TwoCities();
    ScopedMessageRecorder quiet;
    ProcessState stateA, stateB;
    CZelvinDoc byDialog(stateA), asOpened(stateB);
    Untidy(byDialog.field());
    Untidy(asOpened.field());
    BoundaryForm form(*climate);
    form.LoadFrom(byDialog.field());
    form.OnInitDialog();
    ASSERT_TRUE(form.OnConfirm());
    form.StoreInto(byDialog);
    ASSERT_TRUE(
        asOpened.SetBoundaryConditions(BoundaryConditions::AsOpened(asOpened.field(), *climate), *climate));
    ExpectSameConditions(byDialog, asOpened);
    EXPECT_EQ(asOpened.field().innerCoefficient, 8.7f);
    EXPECT_EQ(asOpened.field().outerCoefficient, 19.1235f);
}

TEST(BoundaryConditions, AFigureOutsideItsBoxIsRefusedAndNothingChanges) {
    const struct {
        const char* name;
        void (*spoil)(BoundaryConditions&);
        const char* message;
    } cases[] = {
        {"inner", [](BoundaryConditions& c) { c.innerCoefficient = 0.1f; },
         "内表面换热系数 αi应在 0.5 ~ 200 W/(m²·K) 之间（输入的是 0.1）。"},
        {"outer", [](BoundaryConditions& c) { c.outerCoefficient = 201; },
         "外表面换热系数 αe应在 0.5 ~ 200 W/(m²·K) 之间（输入的是 201）。"},
        {"absorptance", [](BoundaryConditions& c) { c.absorptance = 1.5f; },
         "外表面太阳辐射吸收系数 ρ应在 0 ~ 1 之间（输入的是 1.5）。"},
        {"outdoor air", [](BoundaryConditions& c) { c.outdoorAir[7] = 120; },
         "7 点的室外空气温度应在 -80 ~ 100 °C 之间（输入的是 120）。"},
        {"solar", [](BoundaryConditions& c) { c.solar[3] = -1; },
         "3 点的太阳辐射强度应在 0 ~ 10000 W/m² 之间（输入的是 -1）。"},
        {"not a number",
         [](BoundaryConditions& c) { c.indoorAir[0] = std::numeric_limits<float>::quiet_NaN(); },
         "0 点的室内空气温度应在 -80 ~ 100 °C 之间（输入的是 nan）。"},
        {"long mean", [](BoundaryConditions& c) { c.outdoorMean = 1e30f; }, "请输入不超过 20 个字符。"},
    };
    const auto climate = TwoCities();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMessageRecorder messages;
        ProcessState state;
        CZelvinDoc doc(state);
        Untidy(doc.field());
        int told = 0;
        doc.SetChangeListener([&](const DocumentChange&) { ++told; });
        BoundaryConditions conditions = BoundaryConditions::ForCase(doc.field(), *climate, 0, 1, 1);
        c.spoil(conditions);
        EXPECT_EQ(conditions.Refusal(), c.message);
        const BoundaryConditions before = BoundaryConditions::Stored(doc.field());
        EXPECT_FALSE(doc.SetBoundaryConditions(conditions, *climate));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0], c.message);
        EXPECT_EQ(told, 0);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.field().cityIndex, before.city);
        EXPECT_TRUE(SameBits(doc.field().outdoorAirHourly[7], before.outdoorAir[7]));
        EXPECT_EQ(doc.cityName, "");
    }
}

TEST(BoundaryConditions, NaturalVentilationNeedsACity) {
    const auto climate = TwoCities();
    ProcessState state;
    CZelvinDoc doc(state);
    BoundaryConditions c = BoundaryConditions::AsOpened(doc.field(), *climate);
    const BoundaryConditions before = c;
    EXPECT_EQ(c.ChooseIndoorCondition(*climate, 1), "请先在城市列表中选择一个城市，再选择自然通风 !!!");
    EXPECT_EQ(c.indoorCondition, 0);
    EXPECT_EQ(c.indoorMean, before.indoorMean);
    c.ChooseCity(*climate, 0);
    EXPECT_EQ(c.ChooseIndoorCondition(*climate, 1), "");
    EXPECT_EQ(c.indoorMean, 31.5f); // 30 + 1.5
    EXPECT_EQ(c.indoorAmplitude, 3.5f);
    EXPECT_EQ(c.indoorAir, CosineDay(31.5f, 3.5f, 4));
}

TEST(CosineDay, TruncatesTowardZeroAfterAddingAHalf) {
    const auto v = CosineDay(31.5f, 3.5f, 4);
    EXPECT_EQ(v[16], 35.0f);
    EXPECT_EQ(v[4], 28.0f);
    const auto n = CosineDay(-1.0f, 0.0f, 4);
    EXPECT_EQ(n[0], -0.99f) << "-100 + 0.5 truncates to -99";
}

} // namespace
} // namespace zelvin
