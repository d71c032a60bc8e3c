// The material dialog's user library, correction column and filter, and the city list's filter,
// as a user works them.
#include "ui/dialogs/BoundaryDialog.h"
#include "ui/dialogs/MaterialDialog.h"

#include "document/ProcessState.h"
#include "document/data/CityNames.h"
#include "document/data/ClimateDatabase.h"
#include "document/data/MaterialFactors.h"
#include "document/data/UserMaterials.h"
#include "document/forms/BoundaryForm.h"
#include "document/forms/MaterialForm.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/MaterialFiles.h"
#include "platform/Messages.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace zelvin {
namespace {

// Ends in a slash because file names are appended to it directly, as in kBin + "Solar.bin". The
// slash is joined on by literal concatenation, so the macro has to expand to a string literal.
const std::string kBin = ZELVIN_BIN_DIR "/";

using M = MaterialForm;

// Returns the column 0 texts in tree order, so callers can compare against an ordered list.
std::vector<QString> VisibleMaterials(QTreeWidget* tree) {
    std::vector<QString> shown;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree->topLevelItem(g);
        // A child's isHidden() reports only the flag set on that child. Without this test, the
        // children of a hidden group would be counted as visible.
        if (group->isHidden())
            continue;
        for (int k = 0; k < group->childCount(); ++k)
            if (!group->child(k)->isHidden())
                shown.push_back(group->child(k)->text(0));
    }
    return shown;
}

// GoogleTest builds a new fixture for each test, so each one has its own scratch folder and a
// material saved by one test cannot turn up in another.
class MaterialDialogLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first because Qt widgets cannot be created before the application object exists.
        test::DialogTestApp();
        ASSERT_TRUE(folder.isValid());
        // The shipped library and its factors, the user's files in a scratch folder.
        state.SetDataDirectory(kBin);
        // QTemporaryDir::path() has no trailing separator, so one is added to give the same form
        // as kBin.
        state.SetUserDataDirectory(folder.path().toStdString() + "/");
        ASSERT_TRUE(LoadMaterialLibrary(state.materialLibraryPath, *library).ok());
        // Works on the library object filled by the line before, so the two loads must stay in
        // this order.
        ASSERT_TRUE(LoadMaterialFactors(state.materialFactorsPath, *library).ok());
        state.selectedRecentMaterial = 1;
    }
    // Deletes the directory and its contents when destroyed. Being the first member, it is
    // destroyed last, after the state that holds its path.
    QTemporaryDir folder;
    ProcessState state;
    // Forms are built on *library and live inside the test bodies, so the fixture's copy outlives
    // them.
    std::unique_ptr<MaterialLibrary> library = std::make_unique<MaterialLibrary>();
    ScopedMessageRecorder messages;
};

TEST_F(MaterialDialogLibrary, TheFilterKeepsMatchingMaterialsAndTheirGroupsOpen) {
    M form(state, *library);
    MaterialDialog dialog(form);
    // Typed in lower case while the names carry "XPS", so the match has to ignore case.
    QTest::keyClicks(dialog.filter(), QStringLiteral("xps"));
    EXPECT_EQ(
        VisibleMaterials(dialog.tree()),
        (std::vector<QString>{QStringLiteral("挤塑聚苯板XPS"), QStringLiteral("挤塑聚苯板XPS不带表皮")}));
    // Without MatchRecursive only top-level items are searched, so this finds the group and not a
    // material.
    const auto groups = dialog.tree()->findItems(QStringLiteral("保温材料"), Qt::MatchExactly);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_TRUE(groups[0]->isExpanded());
    // Set in one go because keyClicks handles ASCII keys only. setText emits textChanged but not
    // textEdited, so the filter has to react to programmatic changes too.
    dialog.filter()->setText(QStringLiteral("砌块"));
    EXPECT_EQ(VisibleMaterials(dialog.tree()).size(), 4u) << "B05, B07 and two hollow blocks";
    dialog.filter()->clear();
    // An empty filter must bring back every material, including those in groups the previous
    // filter had hidden.
    EXPECT_EQ(static_cast<int>(VisibleMaterials(dialog.tree()).size()), library->totalMaterials);
}

TEST_F(MaterialDialogLibrary, PickingXpsTicksLambdaCAndTheTickCanBeTakenOff) {
    M form(state, *library);
    // Selects the row that a tree pick fills. Row 0 is used here, so its controls carry index 0
    // below.
    form.colourIndex = 0;
    MaterialDialog dialog(form);
    const auto found =
        dialog.tree()->findItems(QStringLiteral("挤塑聚苯板XPS"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    dialog.tree()->setCurrentItem(found[0]);
    EXPECT_EQ(test::TextOf(dialog, form.controls.correction[0]), "1.10");
    // λc is the conductivity times the factor: 0.030 × 1.10 = 0.0330, shown with four decimals.
    EXPECT_EQ(test::TextOf(dialog, form.controls.corrected[0]), "0.0330");
    QCheckBox* use = dialog.useCorrectionCheck(0);
    EXPECT_TRUE(use->isEnabled());
    EXPECT_TRUE(use->isChecked());
    EXPECT_FALSE(dialog.useCorrectionCheck(1)->isEnabled()) << "a row without factor has nothing to tick";
    // The click has to reach the form as well as the box, so both are checked afterwards.
    use->click();
    EXPECT_FALSE(form.UseCorrection(0));
    EXPECT_FALSE(use->isChecked());
    // Clearing the factor takes λc and the tick away.
    auto* factor = test::ControlById<QLineEdit>(dialog, form.controls.correction[0]);
    // The deletion goes through a real key event, so it takes the same path as a user's edit.
    factor->setFocus();
    factor->selectAll();
    QTest::keyClick(factor, Qt::Key_Delete);
    EXPECT_EQ(test::TextOf(dialog, form.controls.corrected[0]), "");
    EXPECT_FALSE(use->isEnabled());
}

// The pane under the tree shows the current material's figures and where they come from,
// before the row is taken; a group shows nothing.
TEST_F(MaterialDialogLibrary, TheDetailsShowTheCurrentMaterialsFiguresSourceAndConfidence) {
    M form(state, *library);
    MaterialDialog dialog(form);
    struct Case {
        const char* material;
        std::vector<const char*> shown;
    };
    // The parts are searched for separately, so their order in the pane is not tested. A trailing
    // newline pins the end of a line: concrete's source must stop after "（旧版）", whereas the one
    // for XPS goes on with a second source.
    const Case cases[] = {
        {"挤塑聚苯板XPS",
         {"挤塑聚苯板XPS\n", "λ = 0.030 W/(m·K)", "ρ = 35.0 kg/m³", "S = 0.325", "μ：无数据",
          "修正系数 a = 1.10", "来源：GB 50176-93 材料表（旧版）；公开资料 P1",
          "修正系数 a：GB 50176-2016 表B.2", "可信度：二手公开资料"}},
        {"钢筋混凝土",
         {"λ = 1.740 W/(m·K)", "c = 0.920 kJ/(kg·K)",
          "μ = 0.158×10⁻⁴ g/(m·h·Pa)（materials-vapour.csv，2016 read）",
          "来源：GB 50176-93 材料表（旧版）\n", "可信度：旧版规范数值，未与 GB 50176-2016 表B.1 核对"}},
    };
    for (const Case& c : cases) {
        const auto found =
            dialog.tree()->findItems(QString::fromUtf8(c.material), Qt::MatchExactly | Qt::MatchRecursive);
        // Exactly one match is required because the next line indexes the result. MatchExactly
        // keeps "挤塑聚苯板XPS不带表皮" out of the search for the shorter name.
        ASSERT_EQ(found.size(), 1) << c.material;
        dialog.tree()->setCurrentItem(found[0]);
        const std::string details = dialog.details()->toPlainText().toStdString();
        for (const char* part : c.shown)
            EXPECT_NE(details.find(part), std::string::npos) << part << " in\n" << details;
    }
    // Concrete's figures are still in the pane at this point, so an empty pane shows that choosing
    // a group clears it.
    dialog.tree()->setCurrentItem(dialog.tree()->findItems(QStringLiteral("保温材料"), Qt::MatchExactly)[0]);
    EXPECT_TRUE(dialog.details()->toPlainText().isEmpty());
}

// A factor typed into a row that had none is meant to be used: it is ticked. A tick taken off
// stays off while the factor is edited; clearing the factor takes it away.
TEST_F(MaterialDialogLibrary, AFactorTypedIntoAnEmptyBoxIsTicked) {
    M form(state, *library);
    form.colourIndex = 1;
    MaterialDialog dialog(form);
    auto* factor = test::ControlById<QLineEdit>(dialog, form.controls.correction[1]);
    QCheckBox* use = dialog.useCorrectionCheck(1);
    // The test means something only if the row starts without a factor, so this stops it
    // otherwise.
    ASSERT_FALSE(use->isEnabled());
    factor->setFocus();
    // Arrives one key at a time, so the row passes through "1" and "1." before it holds 1.2.
    QTest::keyClicks(factor, QStringLiteral("1.2"));
    EXPECT_TRUE(use->isEnabled());
    EXPECT_TRUE(use->isChecked());
    EXPECT_TRUE(form.UseCorrection(1));
    use->click();
    // The cursor still stands after "1.2", so this key makes 1.25. The row already had a factor,
    // so the edit must not tick the box again.
    QTest::keyClicks(factor, QStringLiteral("5"));
    EXPECT_FALSE(use->isChecked()) << "1.25: the user's untick holds";
    factor->selectAll();
    QTest::keyClick(factor, Qt::Key_Delete);
    EXPECT_FALSE(use->isEnabled());
    EXPECT_FALSE(form.UseCorrection(1));
    // A row whose factor was typed and then cleared must still be accepted on confirm.
    ASSERT_TRUE(form.OnConfirm());
}

// Saves a material through one dialog, then looks for it in the file and in a second dialog. The
// inner block destroys the first form and dialog before the second pair is built.
TEST_F(MaterialDialogLibrary, AddToLibraryRoundTripsThroughTheUserDataFolder) {
    {
        M form(state, *library);
        form.colourIndex = 2;
        MaterialDialog dialog(form);
        // Selecting everything first makes insert() replace the old text instead of adding to it.
        auto retype = [&](FormControl id, const char* text) {
            auto* box = test::ControlById<QLineEdit>(dialog, id);
            box->setFocus();
            box->selectAll();
            box->insert(QString::fromUtf8(text)); // as typed (keyClicks knows ASCII keys only)
        };
        retype(form.controls.name[2], "厂家甲保温板");
        retype(form.controls.conductivity[2], "0.033");
        retype(form.controls.density[2], "30");
        retype(form.controls.specificHeat[2], "1.4");
        retype(form.controls.correction[2], "1.2");
        dialog.addToLibraryButton()->click();
        // Fatal on a wrong count, since the next check reads element 0.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].find("已加入用户材料库"), std::string::npos)
            << messages.messages()[0];
        const auto mine =
            dialog.tree()->findItems(QStringLiteral("厂家甲保温板"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(mine.size(), 1);
        EXPECT_EQ(mine[0]->parent()->text(0), QStringLiteral("用户材料库"));
        // The user's group has to come after the groups of the shipped library.
        EXPECT_EQ(dialog.tree()->indexOfTopLevelItem(mine[0]->parent()),
                  dialog.tree()->topLevelItemCount() - 1);
    }
    // The file is in the user's folder, not beside the program, and a new dialog reads it.
    std::vector<UserMaterial> saved;
    ASSERT_TRUE(LoadUserMaterials(state.userLibraryPath, saved).ok());
    ASSERT_EQ(saved.size(), 1u);
    // Compared exactly: the typed "0.033" must give the nearest float and survive being written
    // and read back without losing a bit.
    EXPECT_EQ(saved[0].conductivity, 0.033f);
    EXPECT_EQ(saved[0].correctionFactor, 1.2f);
    M form(state, *library);
    // A different row from the one used for saving, so the values found there come from the tree
    // pick.
    form.colourIndex = 5;
    MaterialDialog dialog(form);
    dialog.filter()->setText(QStringLiteral("厂家甲"));
    EXPECT_EQ(VisibleMaterials(dialog.tree()), std::vector<QString>{QStringLiteral("厂家甲保温板")});
    dialog.tree()->setCurrentItem(
        dialog.tree()->findItems(QStringLiteral("厂家甲保温板"), Qt::MatchExactly | Qt::MatchRecursive)[0]);
    // Typed as "30" and shown as "30.0", because the pick formats the stored number and does not
    // repeat the typed text.
    EXPECT_EQ(test::TextOf(dialog, form.controls.density[5]), "30.0");
    // The factor 1.2 was saved with the material, so picking it ticks the box just as it does for
    // a shipped material.
    EXPECT_TRUE(dialog.useCorrectionCheck(5)->isChecked());
}

TEST(CityFilter, ChineseAndEnglishNamesBothFindTheCity) {
    test::DialogTestApp();
    auto climate = std::make_unique<ClimateDatabase>();
    ASSERT_TRUE(LoadClimateDatabase(kBin + "Solar.bin", *climate).ok());
    BoundaryForm form(*climate);
    // Assigned before the dialog is built on the form, so the English names are there from the
    // start.
    form.englishCityNames = LoadCityEnglishNames(kBin + "CityNames.csv");
    ProcessState state;
    ScopedMessageRecorder messages;
    BoundaryDialog dialog(form);
    // Reads the list afresh on each call, so it can be used after every change of the filter.
    auto shown = [&] {
        std::vector<QString> names;
        for (int i = 0; i < dialog.cityList()->count(); ++i)
            if (!dialog.cityList()->item(i)->isHidden())
                names.push_back(dialog.cityList()->item(i)->text());
        return names;
    };
    // The English name must match in either case, and the Chinese name must give the same single
    // city.
    for (const char* filter : {"Wuhan", "wuhan", "武汉"}) {
        dialog.cityFilter()->setText(QString::fromUtf8(filter));
        EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("武汉")}) << filter;
    }
    dialog.cityFilter()->setText(QStringLiteral("Harbin"));
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("哈尔滨")});
    dialog.cityFilter()->clear();
    EXPECT_EQ(static_cast<int>(shown().size()), climate->cityCount);
    // Choosing from a filtered list chooses that city.
    dialog.cityFilter()->setText(QStringLiteral("Wuhan"));
    // Filtering hides rows without removing them, so row numbers still refer to the full list. The
    // loop finds the one visible row and selects it by that number.
    for (int i = 0; i < dialog.cityList()->count(); ++i)
        if (!dialog.cityList()->item(i)->isHidden())
            dialog.cityList()->setCurrentRow(i);
    EXPECT_EQ(test::TextOf(dialog, form.controls.city), "武汉");
}

} // namespace
} // namespace zelvin
