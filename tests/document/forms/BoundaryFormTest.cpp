#include "document/forms/BoundaryForm.h"
#include "ScriptedHost.h"
#include "TwoCitiesClimate.h"
#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/data/ClimateDatabase.h"
#include "document/forms/DialogCommands.h"
#include "document/forms/FormText.h"
#include "document/io/ClimateDatabaseReader.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace zelvin {
namespace {

using B = BoundaryForm;

using testing::TwoCities;

class BoundaryFormTest : public ::testing::Test {
  protected:
    BoundaryFormTest() : climate(TwoCities()), doc(state), form(*climate) {}
    void Open() {
        form.LoadFrom(doc.field());
        form.OnInitDialog();
    }
    ProcessState state;
    std::unique_ptr<ClimateDatabase> climate;
    CZelvinDoc doc;
    BoundaryForm form;
    ScopedMessageRecorder messages;
};

TEST_F(BoundaryFormTest, NewDocumentOpensAirConditionedWithoutCity) {
    Open();
    EXPECT_EQ(form.ControlText(form.controls.city), "????");
    EXPECT_TRUE(form.IsRadioChecked(form.controls.airConditioned));
    EXPECT_FALSE(form.IsRadioChecked(form.controls.naturalVentilation));
    EXPECT_TRUE(form.IsRadioChecked(form.controls.east));
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(form.ControlText(form.controls.indoorAir[h]), "26") << h;
        EXPECT_EQ(form.ControlText(form.controls.solar[h]), "0") << h;
    }
    EXPECT_EQ(form.ControlText(form.controls.outdoorAir[2]), "35");
    EXPECT_EQ(form.ControlText(form.controls.outdoorAir[14]), "45");
    EXPECT_EQ(form.ControlText(form.controls.outdoorMean), "40.00");
    EXPECT_EQ(form.ControlText(form.controls.outdoorAmplitude), "5.00 ");
    EXPECT_EQ(form.ControlText(form.controls.indoorMean), "26.00");
    EXPECT_EQ(form.ControlText(form.controls.indoorAmplitude), "0.00 ");
    EXPECT_EQ(form.ControlText(form.controls.innerCoefficient), "8.7");
    EXPECT_EQ(form.ControlText(form.controls.outerCoefficient), "19");
    EXPECT_EQ(form.ControlText(form.controls.absorptance), "0.7");
    EXPECT_TRUE(form.IsReadOnly(form.controls.outdoorAir[0]));
    EXPECT_FALSE(form.IsReadOnly(form.controls.outdoorMean));
    EXPECT_EQ(form.CityCount(), 2);
    EXPECT_EQ(form.CityName(1), "温城");
}

TEST_F(BoundaryFormTest, CityUnderAirConditioningSetsOutdoorFiguresAndIndoor26) {
    Open();
    form.OnItemchangedCityList(0);
    EXPECT_EQ(form.ControlText(form.controls.city), "热城");
    EXPECT_EQ(form.ControlText(form.controls.outdoorMean), "30.00");
    EXPECT_EQ(form.ControlText(form.controls.outdoorAmplitude), "5.00 ");
    EXPECT_EQ(form.ControlText(form.controls.indoorMean), "26.0");
    EXPECT_EQ(form.ControlText(form.controls.indoorAmplitude), "0.0");
    EXPECT_EQ(form.ControlText(form.controls.outdoorAir[1]), "35");
    EXPECT_EQ(form.ControlText(form.controls.solar[13]), "13");
    EXPECT_EQ(form.indoorAir[16], 26.0f);
}

TEST_F(BoundaryFormTest, NaturalVentilationFollowsTheCityCurve) {
    Open();
    form.OnItemchangedCityList(0);
    form.ClickRadio(form.controls.naturalVentilation);
    EXPECT_EQ(form.ControlText(form.controls.indoorMean), "31.50");
    EXPECT_EQ(form.ControlText(form.controls.indoorAmplitude), "3.50 ");
    EXPECT_EQ(form.indoorAir[16], 35.0f);
    EXPECT_EQ(form.indoorAir[4], 28.0f);
    EXPECT_EQ(form.indoorAir[10], 31.5f);
    EXPECT_EQ(form.indoorAir[22], 31.5f);
    // Another city chosen under natural ventilation keeps it.
    form.OnItemchangedCityList(1);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(form.ControlText(form.controls.indoorMean), "26.00");
    EXPECT_EQ(form.ControlText(form.controls.indoorAmplitude), "0.00 ");
    EXPECT_EQ(form.indoorAir[16], 26.0f);
}

TEST_F(BoundaryFormTest, NaturalVentilationNeedsACity) {
    Open();
    form.ClickRadio(form.controls.naturalVentilation);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "请先在城市列表中选择一个城市，再选择自然通风 !!!");
    EXPECT_TRUE(form.IsRadioChecked(form.controls.airConditioned));
    EXPECT_FALSE(form.IsRadioChecked(form.controls.naturalVentilation));
    EXPECT_EQ(form.indoorCondition, 0);
}

TEST_F(BoundaryFormTest, OrientationReplacesOnlyTheRadiationOfAChosenCity) {
    Open();
    form.OnItemchangedCityList(0);
    const auto outdoor = form.outdoorAir;
    form.ClickRadio(form.controls.horizontal);
    EXPECT_EQ(form.orientation, 4);
    EXPECT_EQ(form.ControlText(form.controls.solar[5]), "405");
    EXPECT_EQ(form.outdoorAir, outdoor);
}

TEST_F(BoundaryFormTest, OrientationWithoutCityKeepsTheRadiationUntilACityIsChosen) {
    doc.field().solarHourly.fill(7.0f);
    Open();
    form.ClickRadio(form.controls.horizontal);
    EXPECT_EQ(form.ControlText(form.controls.solar[5]), "7");
    form.OnItemchangedCityList(1);
    EXPECT_EQ(form.ControlText(form.controls.solar[5]), "405");
    ASSERT_TRUE(form.OnConfirm());
    form.StoreInto(doc);
    EXPECT_EQ(doc.field().SunDirection, 4);
}

TEST_F(BoundaryFormTest, AChoiceShowsFieldsWithoutReadingTypedValues) {
    Open();
    form.SetControlText(form.controls.innerCoefficient, "9.9");
    form.ClickRadio(form.controls.south);
    EXPECT_EQ(form.ControlText(form.controls.innerCoefficient), "8.7");
}

TEST_F(BoundaryFormTest, ValueOutOfRangeKeepsTheDialogOpen) {
    Open();
    form.SetControlText(form.controls.absorptance, "1.5");
    form.SetControlText(form.controls.outerCoefficient, "-1");
    EXPECT_FALSE(form.OnConfirm());
    EXPECT_EQ(messages.messages(), std::vector<std::string>{"请输入一个介于 0.5 和 200 之间的数。"});
    form.SetControlText(form.controls.outerCoefficient, "20");
    const auto result = form.ReadAllFields();
    EXPECT_EQ(result.failedControl, form.controls.absorptance);
    EXPECT_EQ(result.message, "请输入一个介于 0 和 1 之间的数。");
}

TEST_F(BoundaryFormTest, TypedOutdoorMeanRegeneratesTheOutdoorCurveAfterItsNotice) {
    Open();
    form.ChangeControlText(form.controls.outdoorMean, "30");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("注意室外温度平均值改动后"), std::string::npos);
    EXPECT_EQ(form.outdoorAir[15], 35.0f) << "phase 3: maximum at 15:00";
    EXPECT_EQ(form.outdoorAir[3], 25.0f);

    messages.clear();
    form.ChangeControlText(form.controls.outdoorAmplitude, "5-");
    ASSERT_EQ(messages.messages().size(), 3u) << "notice, refusal and diagnostic";
    EXPECT_EQ(messages.messages()[2], "<5->Len=2  <5>k2=1 !!!");
    EXPECT_EQ(form.ControlText(form.controls.outdoorAmplitude), "5.00 ");

    messages.clear();
    form.ChangeControlText(form.controls.indoorMean, "28");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(form.indoorAir[16], 28.0f);
}

TEST_F(BoundaryFormTest, ConfirmedTwentyFourFiveCityReopensAirConditioned) {
    Open();
    form.OnItemchangedCityList(1);
    form.ClickRadio(form.controls.naturalVentilation);
    ASSERT_TRUE(form.OnConfirm());
    form.StoreInto(doc);
    EXPECT_FALSE(doc.airConditionedRoom);
    EXPECT_EQ(doc.field().indoorMean, 26.0f);
    EXPECT_EQ(doc.field().indoorAmplitude, 0.0f);

    BoundaryForm again(*climate);
    again.LoadFrom(doc.field());
    again.OnInitDialog();
    EXPECT_TRUE(again.IsRadioChecked(again.controls.airConditioned));
    EXPECT_EQ(again.ControlText(again.controls.city), "温城");
}

TEST_F(BoundaryFormTest, IndoorValuesAreRoundedOnOpening) {
    doc.field().indoorAirHourly[3] = 26.456f;
    doc.field().outdoorAirHourly[3] = 33.456f;
    Open();
    EXPECT_EQ(form.ControlText(form.controls.indoorAir[3]), "26.46");
    EXPECT_EQ(form.ControlText(form.controls.outdoorAir[3]), "33.456");
}

// The command over a real Solar.bin.
class EditBoundaryConditionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("zelvin-forms-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.SetDataDirectory(dir.string() + "/");
        doc = std::make_unique<CZelvinDoc>(state);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // One city "热城": 25 and 35 in turn (mean 30, half range 5), radiation 100 * s + h.
    void WriteSolarBin() {
        std::string bytes = Utf8ToGbk("热城");
        bytes += '\0';
        auto put = [&](float f) {
            char b[4];
            std::memcpy(b, &f, 4);
            bytes.append(b, 4);
        };
        for (int h = 0; h < 24; ++h)
            put(h % 2 ? 35.0f : 25.0f);
        for (int s = 0; s < 5; ++s)
            for (int h = 0; h < 24; ++h)
                put(100.0f * s + h);
        bytes += std::string("END\0", 4);
        std::ofstream(dir / "Solar.bin", std::ios::binary) << bytes;
    }
    std::filesystem::path dir;
    ProcessState state;
    std::unique_ptr<CZelvinDoc> doc;
    ScopedMessageRecorder messages;
};

TEST_F(EditBoundaryConditionsTest, ConfirmWritesEverythingBack) {
    WriteSolarBin();
    test::ScriptedHost host;
    host.boundary = [](BoundaryForm& f) {
        f.OnItemchangedCityList(0);
        f.ClickRadio(f.controls.naturalVentilation);
        f.ClickRadio(f.controls.west);
        f.SetControlText(f.controls.absorptance, "0.5");
        return f.OnConfirm();
    };
    EditBoundaryConditions(*doc, host);
    EXPECT_TRUE(messages.messages().empty());
    const TempField& t = doc->field();
    EXPECT_EQ(t.cityIndex, 0);
    EXPECT_EQ(t.SunDirection, 2);
    EXPECT_EQ(t.solarHourly[7], 207.0f);
    EXPECT_EQ(t.outdoorAirHourly[1], 35.0f);
    EXPECT_EQ(t.indoorAirHourly[16], 35.0f);
    EXPECT_EQ(t.absorptance, 0.5f);
    EXPECT_EQ(t.outdoorMean, 30.0f);
    EXPECT_EQ(t.outdoorAmplitude, 5.0f);
    EXPECT_EQ(t.indoorMean, 31.5f);
    EXPECT_EQ(t.indoorAmplitude, 3.5f);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->computeEnabled);
    EXPECT_EQ(t.fieldComputed, 0);
    EXPECT_EQ(doc->cityName, "热城");
    EXPECT_EQ(doc->verdictCityName, "热城");
    EXPECT_FALSE(doc->airConditionedRoom);
}

TEST_F(EditBoundaryConditionsTest, CancelChangesNothing) {
    WriteSolarBin();
    doc->field().fieldComputed = 1;
    const auto indoor = doc->field().indoorAirHourly;
    const auto outdoor = doc->field().outdoorAirHourly;
    test::ScriptedHost host;
    host.boundary = [](BoundaryForm& f) {
        f.OnItemchangedCityList(0);
        f.ClickRadio(f.controls.north);
        return false;
    };
    EditBoundaryConditions(*doc, host);
    EXPECT_EQ(host.dialogsRun, 1);
    EXPECT_EQ(doc->field().cityIndex, -1);
    EXPECT_EQ(doc->field().SunDirection, 0);
    EXPECT_EQ(doc->field().indoorAirHourly, indoor);
    EXPECT_EQ(doc->field().outdoorAirHourly, outdoor);
    EXPECT_EQ(doc->field().fieldComputed, 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->computeEnabled);
    EXPECT_FALSE(doc->airConditionedRoom);
}

TEST_F(EditBoundaryConditionsTest, ConfirmWithoutCityLeavesTheNamesEmpty) {
    WriteSolarBin();
    test::ScriptedHost host;
    host.boundary = [](BoundaryForm& f) { return f.OnConfirm(); };
    EditBoundaryConditions(*doc, host);
    EXPECT_EQ(doc->field().cityIndex, -1);
    EXPECT_EQ(doc->cityName, "");
    EXPECT_EQ(doc->verdictCityName, "");
    EXPECT_TRUE(doc->airConditionedRoom);
    EXPECT_TRUE(doc->computeEnabled);
    EXPECT_EQ(doc->field().outdoorMean, 40.0f);
}

TEST_F(EditBoundaryConditionsTest, MissingClimateFileEndsTheProgram) {
    test::ScriptedHost host;
    EditBoundaryConditions(*doc, host);
    EXPECT_EQ(messages.messages(), std::vector<std::string>{std::string(kMissingClimateDatabaseMessage)});
    EXPECT_EQ(messages.terminations(), std::vector<int>{1});
    EXPECT_EQ(host.saveOffers, 1);
    EXPECT_EQ(host.dialogsRun, 0);
    EXPECT_FALSE(doc->computeEnabled);
}

// A climate table read once (a sweep shares one between its cases) is used as it is: the file
// is not read again, even when it has gone meanwhile.
TEST_F(EditBoundaryConditionsTest, ASharedClimateTableIsUsedWithoutReadingTheFile) {
    state.climateDatabase = TwoCities();
    test::ScriptedHost host;
    int cities = 0;
    host.boundary = [&cities](BoundaryForm& f) {
        cities = f.CityCount();
        f.OnItemchangedCityList(1);
        return f.OnConfirm();
    };
    EditBoundaryConditions(*doc, host);
    EXPECT_TRUE(messages.terminations().empty());
    EXPECT_EQ(cities, 2);
    EXPECT_EQ(doc->field().cityIndex, 1);
    EXPECT_EQ(doc->field().outdoorMean, 24.5f);
}

} // namespace
} // namespace zelvin
