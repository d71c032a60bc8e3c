/*
 * Runs the winter commands as the menu does, through the command registry, with a host that edits
 * and confirms the dialog in place of a user. Confirmed conditions go into the document's
 * companion, under "winter" and in the entries of "layers", and the insulation and condensation
 * commands then calculate from them and report in a message. The tests therefore look at three
 * things: the companion, the change notifications and the last message shown. The last two tests
 * skip the commands and build the winter section directly, to compare its order, resistances and
 * correction factors with the stored layers.
 */
#include "document/commands/WinterCommands.h"
#include "document/CommandRegistry.h"

#include "DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "document/DesignInputs.h"
#include "document/DocumentChange.h"
#include "document/DocumentSnapshot.h"
#include "document/LayerCorrection.h"
#include "document/forms/WinterForm.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::PutLayer;
using testing::ScriptedHost;

// Confirms the winter dialog after the test's edits of the form.
class WinterHost : public ScriptedHost {
  public:
    // The form is initialised before the edit, so an edit works on the values a user would see.
    // The result of OnConfirm goes back to the command, which is how a refused figure reaches it.
    bool RunWinterDialog(WinterForm& form) override {
        ++winterDialogs;
        form.OnInitDialog();
        if (edit)
            edit(form);
        return form.OnConfirm();
    }
    // When empty, the dialog is confirmed exactly as it opened.
    std::function<void(WinterForm&)> edit;
    int winterDialogs = 0;
};

// The state is declared before the document because the document is constructed from it, and
// members are built in the order of declaration. The data directory is set before any test body
// runs, since the winter data is loaded from there.
class WinterFixture : public ::testing::Test {
  protected:
    WinterFixture() : doc(state) { state.SetDataDirectory(ZELVIN_BIN_DIR "/"); }

    void AddBrickWall() {
        PutLayer(doc.field(), MakeLayer(100, 340, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
    }
    // The city of the boundary conditions, as confirming the boundary dialog leaves it.
    void SetDocumentCity(const char* utf8) { doc.cityName = utf8; }
    // Gives an empty text when nothing was shown, so that a search in it fails with a readable
    // result instead of reading the back of an empty list.
    std::string LastMessage() const { return messages.messages().empty() ? "" : messages.messages().back(); }

    ProcessState state;
    CZelvinDoc doc;
    WinterHost host;
    ScopedMessageRecorder messages;
};

TEST_F(WinterFixture, HarbinBrickWallFailsFromTheMenu) {
    AddBrickWall();
    SetDocumentCity("哈尔滨");
    ASSERT_TRUE(IsCommandEnabled(kCommandWinterInsulation, doc));
    // No conditions were stored beforehand: the command has to work from the document's city and
    // its own defaults.
    ASSERT_TRUE(ExecuteCommand(kCommandWinterInsulation, doc, host));
    const std::string text = LastMessage();
    EXPECT_NE(text.find("te = -28.4 ℃"), std::string::npos) << text;
    EXPECT_NE(text.find("θi = ti − (ti − te)·Ri/R0 = 6.55 ℃"), std::string::npos) << text;
    EXPECT_NE(text.find("内表面结露！"), std::string::npos) << text;
    // The verdict must close the text, so the tail with the verdict's length in bytes is compared,
    // not just any occurrence.
    EXPECT_EQ(text.substr(text.size() - std::string("不满足规范要求!!!").size()), "不满足规范要求!!!");
}

TEST_F(WinterFixture, WithoutLayersTheWinterCommandsAreDisabled) {
    for (std::string_view id :
         {kCommandWinterConditions, kCommandWinterInsulation, kCommandInternalCondensation})
        EXPECT_FALSE(IsCommandEnabled(id, doc)) << id;
}

TEST_F(WinterFixture, TheDialogKeepsItsConditionsInTheCompanion) {
    AddBrickWall();
    host.edit = [](WinterForm& form) {
        // The city is chosen first and the figures typed afterwards, so the typed outdoor
        // temperature is the one expected in the companion.
        form.OnCitySelected(0); // 北京, the first city of the winter data
        form.ChangeControlText(form.controls.indoorTemperature, "20");
        form.ChangeControlText(form.controls.outdoorTemperature, "-12.5");
        form.ClickRadio(form.controls.dew);
        form.ClickRadio(form.controls.unheatedWithWindows);
        form.ChangeControlText(form.controls.layer[0], "1.05");
    };
    ASSERT_TRUE(ExecuteCommand(kCommandWinterConditions, doc, host));
    EXPECT_TRUE(doc.IsModified());
    const WinterSettings s = ReadWinterSettings(doc.companion());
    EXPECT_EQ(s.city, "北京");
    EXPECT_DOUBLE_EQ(s.indoorTemperature, 20);
    // Stops the test before the optional is read without a value.
    ASSERT_TRUE(s.outdoorTemperature);
    EXPECT_DOUBLE_EQ(*s.outdoorTemperature, -12.5);
    EXPECT_EQ(s.target, WinterTarget::NoCondensation);
    // The factor is not typed anywhere; it follows from the radio button for the unheated space
    // with windows.
    EXPECT_DOUBLE_EQ(s.positionFactor, 0.8);
    EXPECT_FALSE(s.heatingDays); // blank: the city's
    EXPECT_EQ(StoredVapourPermeability(doc.companion(), 0), 1.05);

    // Shown again, the form gives back what it stored; blank boxes stay blank.
    WinterData data;
    std::string error;
    ASSERT_TRUE(LoadWinterData(state.dataDirectory, data, error)) << error;
    // A second form on the same document, opened without the command, must show the conditions
    // from what was stored.
    WinterForm again(doc, data);
    again.OnInitDialog();
    EXPECT_EQ(again.ControlText(again.controls.outdoorTemperature), "-12.5");
    EXPECT_EQ(again.ControlText(again.controls.heatingDays), "");
    EXPECT_TRUE(again.IsRadioChecked(again.controls.unheatedWithWindows));
    EXPECT_EQ(again.selectedCity, 0);
    EXPECT_TRUE(again.IsRadioChecked(again.controls.wall)); // the orientation's kind
    EXPECT_FALSE(ReadWinterSettings(doc.companion()).kind); // not stored while it follows it
}

TEST_F(WinterFixture, TheDialogSetsTheKindOfTheConstruction) {
    AddBrickWall();
    host.edit = [](WinterForm& form) {
        form.OnCitySelected(0);
        form.ClickRadio(form.controls.floorUnheated);
    };
    // The first command stores the kind, and the second must pick it up from the companion: both
    // its title and its outer resistance change with it.
    ASSERT_TRUE(ExecuteCommand(kCommandWinterConditions, doc, host));
    EXPECT_EQ(ReadWinterSettings(doc.companion()).kind, ConstructionKind::FloorUnheated);
    ASSERT_TRUE(ExecuteCommand(kCommandWinterInsulation, doc, host));
    EXPECT_NE(LastMessage().find("冬季保温验算（分隔供暖与非供暖空间的楼板）"), std::string::npos)
        << LastMessage();
    EXPECT_NE(LastMessage().find("Re = 0.08，表B.4.1"), std::string::npos) << LastMessage();
}

// The ribbed ceiling is kept for a kind with a ceiling inside and takes the larger Ri; on a wall
// the dialog refuses it and nothing changes.
TEST_F(WinterFixture, TheDialogKeepsARibbedCeilingOnlyWhereThereIsACeiling) {
    AddBrickWall();
    // This is a copy, so later changes to the companion do not reach it and the comparison shows
    // whether the refused dialog wrote anything.
    const nlohmann::json before = doc.companion();
    host.edit = [](WinterForm& form) {
        form.OnCitySelected(0);
        form.ClickRadio(form.controls.ribbedCeiling);
    };
    ExecuteCommand(kCommandWinterConditions, doc, host);
    EXPECT_EQ(doc.companion(), before);
    EXPECT_NE(LastMessage().find("有肋顶棚"), std::string::npos) << LastMessage();

    host.edit = [](WinterForm& form) {
        form.OnCitySelected(0);
        // A roof has a ceiling on its inner side, so the box refused on the wall is accepted here.
        form.ClickRadio(form.controls.roof);
        form.ClickRadio(form.controls.ribbedCeiling);
    };
    ASSERT_TRUE(ExecuteCommand(kCommandWinterConditions, doc, host));
    EXPECT_TRUE(ReadWinterSettings(doc.companion()).ribbedCeiling);
    EXPECT_EQ(doc.companion()["winter"]["ribbedCeiling"], true);
    ASSERT_TRUE(ExecuteCommand(kCommandWinterInsulation, doc, host));
    EXPECT_NE(LastMessage().find("Ri = 0.13"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("有肋顶棚 h/s > 0.3"), std::string::npos) << LastMessage();
}

TEST_F(WinterFixture, TheConditionsAreOneEditThatUndoTakesBack) {
    AddBrickWall();
    std::vector<DocumentChange> changes;
    std::optional<DocumentSnapshot> before;
    // The list keeps only kind and label, and the snapshot behind the pointer is copied
    // separately, so nothing used later depends on how long that pointer stays valid after the
    // call.
    doc.SetChangeListener([&](const DocumentChange& c) {
        changes.push_back(DocumentChange{c.kind, c.label, nullptr});
        if (c.before)
            before = *c.before;
    });
    host.edit = [](WinterForm& form) { form.ChangeControlText(form.controls.indoorTemperature, "20"); };
    ASSERT_TRUE(ExecuteCommand(kCommandWinterConditions, doc, host));
    // Several boxes go into the companion on confirming, yet the listener must hear of one change,
    // or undo would need several steps.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, ChangeKind::Project);
    EXPECT_EQ(changes[0].label, "冬季计算条件");
    ASSERT_TRUE(before);
    // The snapshot dates from before the first confirmation, so restoring it removes the whole
    // "winter" entry and not just the edited temperature.
    doc.Restore(*before, "撤销");
    EXPECT_FALSE(doc.companion().contains("winter"));

    // The first confirmation stores the conditions; confirming the same values again is no edit.
    changes.clear();
    host.edit = nullptr;
    // The restore left no conditions stored, so this confirmation counts as a change even though
    // nothing was typed. The one after it finds the same values and adds none.
    ASSERT_TRUE(ExecuteCommand(kCommandWinterConditions, doc, host));
    ASSERT_TRUE(ExecuteCommand(kCommandWinterConditions, doc, host));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(WinterFixture, ARefusedValueChangesNothing) {
    AddBrickWall();
    const nlohmann::json before = doc.companion();
    struct Case {
        FormControl WinterForm::Controls::*box; // null: the first layer's μ
        const char* text;
    };
    // One figure for each way of being refused: no number at all, a fraction where whole days are
    // wanted, a negative increase, and a zero permeability.
    for (Case c : {Case{&WinterForm::Controls::outdoorTemperature, "cold"},
                   Case{&WinterForm::Controls::heatingDays, "12.5"},
                   Case{&WinterForm::Controls::moistureIncrease, "-3"}, Case{nullptr, "0"}}) {
        // Cleared for each case, so that a message from the case before cannot pass for this one's
        // refusal.
        messages.clear();
        host.edit = [c](WinterForm& form) {
            // The layer boxes are reached by index and not by a member of their own, which is why
            // a null pointer selects the first of them.
            form.ChangeControlText(c.box ? form.controls.*c.box : form.controls.layer.at(0), c.text);
        };
        ExecuteCommand(kCommandWinterConditions, doc, host);
        EXPECT_EQ(doc.companion(), before) << c.text;
        EXPECT_FALSE(doc.IsModified()) << c.text;
        EXPECT_FALSE(messages.messages().empty()) << c.text;
    }
}

// Each box takes exactly what the companion may hold under its key: a figure at the ends of
// the reader's bound is stored (and reads back), one past them is refused with the bound named.
TEST_F(WinterFixture, EachBoxIsHeldToTheBoundItsFigureIsReadBy) {
    AddBrickWall();
    struct Case {
        FormControl WinterForm::Controls::*box;
        // The name under "winter" in the companion, read directly so that the stored figure is
        // checked without the settings reader in between.
        const char* key;
        const char* low;
        const char* high;
        const char* belowLow;
        // The last two rows look only for a bound within the message, not for its full wording.
        const char* refusal; // the message for the figure past the bound
    };
    const Case cases[] = {
        {&WinterForm::Controls::outdoorTemperature, "outdoorTemperature", "-80", "100", "-80.5",
         "冬季室外计算温度 te 应为 -80 ~ 100 之间的数"},
        {&WinterForm::Controls::heatingMean, "heatingMeanTemperature", "-80", "100", "-81",
         "供暖期室外平均温度 应为 -80 ~ 100 之间的数"},
        {&WinterForm::Controls::heatingHumidity, "heatingMeanHumidity", "1", "100", "0.5",
         "供暖期室外平均相对湿度 应为 1 ~ 100 之间的数"},
        {&WinterForm::Controls::moistureIncrease, "allowedMoistureIncrease", "0.01", "100", "0.001",
         "重量湿度允许增量 [Δω] 应为 0.01 ~ 100 之间的数"},
        {&WinterForm::Controls::heatingDays, "heatingDays", "1", "366", "0",
         "供暖期天数 应为 1 ~ 366 之间的数"},
        {&WinterForm::Controls::indoorTemperature, "indoorTemperature", "-80", "100", "-81", "-80"},
        {&WinterForm::Controls::indoorHumidity, "indoorHumidity", "1", "100", "0", "100"},
    };
    // The cases share one document, and each leaves its upper bound stored. The later dialogs
    // therefore confirm with the earlier boxes at their limits, which must still be accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (const char* text : {c.low, c.high}) {
            host.edit = [&](WinterForm& form) { form.ChangeControlText(form.controls.*c.box, text); };
            ASSERT_TRUE(ExecuteCommand(kCommandWinterConditions, doc, host)) << text;
            EXPECT_EQ(doc.companion()["winter"][c.key].get<double>(), std::stod(text));
            EXPECT_TRUE(WinterSettingsOutsideBounds(doc.companion()).empty());
        }
        // Taken after the upper bound was stored: for the heating days the companion holds 366,
        // and the refused 0 must leave it there.
        const nlohmann::json before = doc.companion();
        messages.clear();
        host.edit = [&](WinterForm& form) { form.ChangeControlText(form.controls.*c.box, c.belowLow); };
        ExecuteCommand(kCommandWinterConditions, doc, host);
        EXPECT_EQ(doc.companion(), before);
        EXPECT_NE(LastMessage().find(c.refusal), std::string::npos) << LastMessage();
    }
}

TEST_F(WinterFixture, CondensationDrawsItsChartOnTheView) {
    PutLayer(doc.field(), MakeLayer(100, 120, "石灰砂浆", 0.81f, 1600, 1.05f, 10.07f));
    PutLayer(doc.field(), MakeLayer(120, 320, "加气混凝土500", 0.19f, 500, 1.05f, 3.10f));
    PutLayer(doc.field(), MakeLayer(320, 340, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f));
    SetDocumentCity("哈尔滨");
    ASSERT_TRUE(ExecuteCommand(kCommandInternalCondensation, doc, host));
    EXPECT_FALSE(host.surface.lines().empty());
    // The surface taken for drawing has to be given back exactly once.
    EXPECT_EQ(host.surfaceReleases, 1);
    EXPECT_NE(LastMessage().find("内部冷凝验算"), std::string::npos) << LastMessage();

    // The axis toggle redraws the chart with the other scale and shows nothing.
    messages.clear();
    // Emptied so that the lines found below can only come from the redraw.
    host.surface.clear();
    ASSERT_TRUE(ExecuteCommand(kCommandCondensationByThickness, doc, host));
    EXPECT_TRUE(state.condensationByThickness);
    EXPECT_FALSE(host.surface.lines().empty());
    EXPECT_TRUE(messages.messages().empty());
}

// The section must list the layers from x = 100 outward whatever their stored order, and each
// layer must take its companion entry along. Here stored layer 0 becomes section layer 1.
TEST_F(WinterFixture, TheSectionRunsFromTheRoomOutwardWithoutChangingTheDocument) {
    // Stored right to left; the companion entry 0 belongs to the stored first (outer) layer.
    PutLayer(doc.field(), MakeLayer(340, 420, "聚苯乙烯泡沫塑料", 0.039f, 20, 1.38f, 0.28f));
    PutLayer(doc.field(), MakeLayer(100, 340, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
    // Stored in the unit of the form; the section holds it scaled by 1e-4, so 0.162 is expected as
    // 0.162e-4.
    StoreVapourPermeability(doc.companion(), 0, 0.162);
    doc.companion()["layers"][0]["correctionFactor"] = 1.2;
    doc.companion()["layers"][0]["useCorrection"] = true;
    WinterData data;
    std::string error;
    ASSERT_TRUE(LoadWinterData(state.dataDirectory, data, error));
    WinterSection section;
    ASSERT_TRUE(BuildWinterSection(doc.field(), doc.companion(), data.vapour, section, error)) << error;
    ASSERT_EQ(section.layers.size(), 2u);
    EXPECT_EQ(section.layers[0].name, "重砂浆粘土砖砌体");
    EXPECT_NEAR(*section.layers[0].vapourPermeability, 1.05e-4, 1e-12);  // the table's
    EXPECT_NEAR(*section.layers[1].vapourPermeability, 0.162e-4, 1e-12); // the companion's
    // The layer is 420 - 340 = 80 mm thick, and the factor raises its conductivity to 0.039 * 1.2
    // = 0.0468, which gives 0.08 / 0.0468 = 1.709.
    EXPECT_NEAR(section.layers[1].resistance, 0.08 / (0.039 * 1.2), 1e-5);
    EXPECT_EQ(doc.field().layerSet.layers[0].xLeft, 340); // the document keeps its order

    // A gap between the layers is refused with the check's own words.
    doc.field().layerSet.layers[0].xLeft = 345;
    EXPECT_FALSE(BuildWinterSection(doc.field(), doc.companion(), data.vapour, section, error));
    EXPECT_EQ(error, "第 1 个矩形与第 2 个矩形不连接 !");
}

TEST_F(WinterFixture, TheCorrectionFactorIsReadAsTheSummerRunReadsIt) {
    PutLayer(doc.field(), MakeLayer(340, 420, "聚苯乙烯泡沫塑料", 0.039f, 20, 1.38f, 0.28f));
    WinterData data;
    std::string error;
    ASSERT_TRUE(LoadWinterData(state.dataDirectory, data, error));
    struct Case {
        // Held as JSON and not as a number, so that the text "1.2" can be stored as well.
        nlohmann::json factor;
        bool use;
        double expected; // the factor the section divides R by
    };
    // Outside 1..3, not a number or not in use: no correction, in winter as in summer.
    for (const Case& c : {Case{1.2, true, 1.2}, Case{3.5, true, 1.0}, Case{0.5, true, 1.0},
                          Case{"1.2", true, 1.0}, Case{1.2, false, 1.0}}) {
        SCOPED_TRACE(c.factor.dump() + (c.use ? " used" : " not used"));
        // Both keys are written on each pass, so no case inherits the factor or the switch of the
        // one before.
        doc.companion()["layers"][0]["correctionFactor"] = c.factor;
        doc.companion()["layers"][0]["useCorrection"] = c.use;
        WinterSection section;
        ASSERT_TRUE(BuildWinterSection(doc.field(), doc.companion(), data.vapour, section, error)) << error;
        ASSERT_EQ(section.layers.size(), 1u);
        // What the summer run calculates with.
        const float summer = MakeDesignSection(doc).at(0).conductivity;
        // The tolerance is smaller than one step of a float near 0.039, so winter and summer must
        // arrive at the same float value.
        EXPECT_NEAR(section.layers[0].conductivity, static_cast<double>(summer), 1e-9);
        // An accepted 1.2 gives 2.051 / 1.2 = 1.709; a factor that is ignored leaves 0.08 / 0.039
        // = 2.051.
        EXPECT_NEAR(section.layers[0].resistance, 0.08 / 0.039 / c.expected, 1e-5);
    }
}

} // namespace
} // namespace zelvin
