/*
 * Works the material dialog through its widgets and checks the result in the boxes, in the form
 * and in the process state behind it. The fixture supplies a small library built in memory and
 * seven recent materials, one for each row, so expected texts can be worked out from the row
 * number. Most checks use a dialog that is not run modally. The OK and Cancel checks go through
 * MaterialDialog::Run, which blocks, so their clicks are queued on a timer beforehand. Messages
 * are recorded by the fixture and compared as text.
 */
#include "ui/dialogs/MaterialDialog.h"

#include "document/ProcessState.h"
#include "document/data/MaterialLibrary.h"
#include "document/forms/FormText.h"
#include "document/forms/MaterialForm.h"
#include "document/io/MaterialFiles.h"
#include "engine/StorageCoefficient.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>
#include <memory>
#include <string>

namespace zelvin {
namespace {

using M = MaterialForm;

// Twenty groups, more than eighteen, all shown: "墙体" with two materials, then groups of
// one material each.
std::unique_ptr<MaterialLibrary> Library() {
    auto lib = std::make_unique<MaterialLibrary>();
    // Materials lie in one flat array and a group stores only its count, so membership follows
    // from position. Each addGroup must be followed by exactly that many addMaterial calls before
    // the next group is added.
    auto addGroup = [&](const std::string& name, int count) {
        lib->groups[lib->groupCount].name = name;
        lib->groups[lib->groupCount++].count = count;
    };
    auto addMaterial = [&](const std::string& name, float l, float d, float c) {
        MaterialEntry& m = lib->materials[lib->totalMaterials++];
        m.name = name;
        m.conductivity = l;
        m.density = d;
        m.specificHeat = c;
    };
    addGroup("墙体", 2);
    addMaterial("钢筋混凝土", 1.74f, 2500, 0.92f);
    addMaterial("重砂浆砌筑粘土砖砌体", 0.81f, 1800, 1.05f);
    // Adds groups 1 to 19, which makes 20 groups and 21 materials in all. The figures follow the
    // number: "材料7" gets conductivity 0.7 and density 700.
    for (int g = 1; g < 20; ++g) {
        addGroup("组" + std::to_string(g), 1);
        addMaterial("材料" + std::to_string(g), 0.1f * g, 100.0f * g, 1.0f);
    }
    return lib;
}

class MaterialDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::DialogTestApp();
        // Recent materials are used from index 1, while rows count from 0, so row r shows material
        // r + 1. Material 1 gets conductivity 0.6, density 1001 and a stored S of 6.
        for (int k = 1; k <= 7; ++k) {
            RecentMaterial& m = state.recentMaterials[k];
            m.name = "最近" + std::to_string(k);
            m.conductivity = 0.5f + 0.1f * k;
            m.density = 1000.0f + k;
            m.specificHeat = 1.0f;
            m.storageCoefficient = 5.0f + k;
        }
        state.selectedRecentMaterial = 3;
        state.createMode = true;
        library = Library();
        // The form is built on state and *library, so both must be filled before this line.
        form = std::make_unique<M>(state, *library);
        form->colourIndex = state.selectedRecentMaterial - 1; // as the command opens it
    }

    // Searches groups and materials alike and returns the first match, or null when there is none.
    QTreeWidgetItem* itemNamed(MaterialDialog& dialog, const char* utf8) {
        const auto found =
            dialog.tree()->findItems(QString::fromUtf8(utf8), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    // Members are destroyed in reverse order, so the form goes before the library and the state it
    // was built on.
    ProcessState state;
    std::unique_ptr<MaterialLibrary> library;
    std::unique_ptr<M> form;
    ScopedMessageRecorder messages;
};

TEST_F(MaterialDialogTest, OpensOnTheRowsOfTheRecentMaterials) {
    MaterialDialog dialog(*form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("材料选择"));
    // Material 3 is selected, so the ticked button is the one at index 2.
    EXPECT_TRUE(test::ControlById<QRadioButton>(dialog, form->controls.radio[2])->isChecked())
        << "red row, material 3";
    for (int r = 0; r < M::kRows; ++r) {
        if (r != 2) {
            EXPECT_FALSE(test::ControlById<QRadioButton>(dialog, form->controls.radio[r])->isChecked()) << r;
        }
        EXPECT_EQ(test::TextOf(dialog, form->controls.name[r]), "最近" + std::to_string(r + 1));
        // Row 0 holds density 1001 and shows "1001.00". A density picked from the tree is shown
        // with one decimal instead, as in the next test.
        EXPECT_EQ(test::TextOf(dialog, form->controls.density[r]), std::to_string(1001 + r) + ".00");
        EXPECT_TRUE(test::ControlById<QLineEdit>(dialog, form->controls.storage[r])->isReadOnly());
        EXPECT_EQ(test::ControlById<QLineEdit>(dialog, form->controls.name[r])->maxLength(), 40);
    }
    // Material 1 has 0.5 + 0.1 × 1 = 0.6, shown with three decimals.
    EXPECT_EQ(test::TextOf(dialog, form->controls.conductivity[0]), "0.600");
    EXPECT_EQ(test::TextOf(dialog, form->controls.specificHeat[6]), "1.000");
    // All twenty groups, each with its materials.
    ASSERT_EQ(dialog.tree()->topLevelItemCount(), 20);
    EXPECT_EQ(dialog.tree()->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(dialog.tree()->topLevelItem(19)->text(0), QStringLiteral("组19"));
    EXPECT_EQ(dialog.tree()->topLevelItem(19)->childCount(), 1);
    // Groups 0..4 and their materials show their image, later ones none; selected items the hand.
    const QIcon first = dialog.tree()->topLevelItem(0)->icon(0);
    EXPECT_FALSE(first.pixmap(16, 16, QIcon::Normal).isNull());
    // The normal and selected pixmaps must differ, otherwise the selected state would have no
    // image of its own.
    EXPECT_NE(first.pixmap(16, 16, QIcon::Normal).toImage(), first.pixmap(16, 16, QIcon::Selected).toImage());
    const QImage later = dialog.tree()->topLevelItem(7)->icon(0).pixmap(16, 16, QIcon::Normal).toImage();
    // An item without an image still has an icon, so blank means that every pixel has alpha 0.
    bool blank = true;
    for (int y = 0; y < later.height(); ++y)
        for (int x = 0; x < later.width(); ++x)
            blank = blank && qAlpha(later.pixel(x, y)) == 0;
    EXPECT_TRUE(blank);
    // Group 7 has no normal image but shares the selected one with group 0.
    EXPECT_EQ(dialog.tree()->topLevelItem(7)->icon(0).pixmap(16, 16, QIcon::Selected).toImage(),
              first.pixmap(16, 16, QIcon::Selected).toImage());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MaterialDialogTest, ATreePickFillsTheChosenRowOnly) {
    MaterialDialog dialog(*form);
    dialog.show();
    // The pick goes to the row whose radio button is chosen, so the row is switched from material
    // 3's to the second before the tree is touched.
    test::ControlById<QRadioButton>(dialog, form->controls.radio[1])->click(); // green row
    EXPECT_EQ(form->colourIndex, 1);
    QTreeWidgetItem* brick = itemNamed(dialog, "重砂浆砌筑粘土砖砌体");
    ASSERT_NE(brick, nullptr);
    dialog.tree()->setCurrentItem(brick);
    EXPECT_EQ(test::TextOf(dialog, form->controls.name[1]), "重砂浆砌筑粘土砖砌体");
    EXPECT_EQ(test::TextOf(dialog, form->controls.conductivity[1]), "0.810");
    EXPECT_EQ(test::TextOf(dialog, form->controls.density[1]), "1800.0");
    EXPECT_EQ(test::TextOf(dialog, form->controls.specificHeat[1]), "1.05");
    // Worked out from the picked figures: 0.81 × 1800 × 1.05 = 1530.9, whose square root times
    // 0.27 is 10.564.
    EXPECT_EQ(test::TextOf(dialog, form->controls.storage[1]), "10.564");
    // Includes index 2, the row that was chosen when the dialog opened.
    for (int r : {0, 2, 6})
        EXPECT_EQ(test::TextOf(dialog, form->controls.name[r]), "最近" + std::to_string(r + 1)) << r;

    // A group changes nothing.
    dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(3));
    EXPECT_EQ(test::TextOf(dialog, form->controls.name[1]), "重砂浆砌筑粘土砖砌体");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MaterialDialogTest, AnInvalidCharacterIsRefusedAndTheBoxShowsItsPreviousText) {
    MaterialDialog dialog(*form);
    dialog.show();
    auto* density = test::ControlById<QLineEdit>(dialog, form->controls.density[0]);
    density->setFocus();
    density->selectAll();
    // Replaces the selected text, so the box holds exactly 1.5 before the refused keys are tried.
    QTest::keyClicks(density, QStringLiteral("1.5"));
    EXPECT_EQ(density->text(), QStringLiteral("1.5"));
    // A second point must leave the text as it was and give one message.
    QTest::keyClicks(density, QStringLiteral("."));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], " 不能键入第 2 个小数点 !!!");
    EXPECT_EQ(density->text(), QStringLiteral("1.5"));
    QTest::keyClicks(density, QStringLiteral("a"));
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[1], " 不能键入 0 - 9 和 . 之外的字符 !!!");
    EXPECT_EQ(density->text(), QStringLiteral("1.5"));
    // Typing on goes on from where the refused character was.
    QTest::keyClicks(density, QStringLiteral("0"));
    EXPECT_EQ(density->text(), QStringLiteral("1.50"));
    // S follows every accepted change.
    EXPECT_EQ(test::TextOf(dialog, form->controls.storage[0]),
              FormatFloatField(StorageCoefficientOf(0.6f, 1.5f, 1.0f)));
}

TEST_F(MaterialDialogTest, OkSelectsTheChosenRowAndCancelLeavesCreateModeOff) {
    // Run blocks in its own event loop, so the clicks have to be queued before the call. The timer
    // fires once that loop is running, when the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        test::ControlById<QRadioButton>(*dialog, form->controls.radio[5])->click(); // grey row
        // Control 1 is OK, and control 2, used further down, is Cancel.
        test::ControlById<QPushButton>(*dialog, 1)->click();
    });
    EXPECT_TRUE(MaterialDialog::Run(*form));
    // The radio button at index 5 stands for recent material 6.
    EXPECT_EQ(state.selectedRecentMaterial, 6);
    EXPECT_TRUE(state.createMode);

    M again(state, *library);
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        test::ControlById<QRadioButton>(*dialog, form->controls.radio[0])->click();
        test::ControlById<QPushButton>(*dialog, 2)->click();
    });
    EXPECT_FALSE(MaterialDialog::Run(again));
    // Row 0 was clicked before Cancel, so the 6 left from the first run shows that the click was
    // dropped.
    EXPECT_EQ(state.selectedRecentMaterial, 6);
    EXPECT_FALSE(state.createMode);

    M closed(state, *library);
    // The cancel above turned the mode off. It is set again so that the last check can see it
    // being cleared.
    state.createMode = true;
    QTimer::singleShot(0, [&] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(MaterialDialog::Run(closed));
    EXPECT_FALSE(state.createMode) << "closing the window is a cancel";
}

TEST_F(MaterialDialogTest, ScreenshotWithTheShippedLibrary) {
    // Loaded separately from the fixture's library. GTEST_SKIP leaves the test at once, so a
    // missing file is reported as skipped and not as failed.
    auto shipped = std::make_unique<MaterialLibrary>();
    if (!LoadMaterialLibrary(std::string(ZELVIN_BIN_DIR) + "/Material.txt", *shipped).ok())
        GTEST_SKIP() << "no Material.txt beside the test program";
    M withShipped(state, *shipped);
    MaterialDialog dialog(withShipped);
    dialog.tree()->expandItem(dialog.tree()->topLevelItem(0));
    // child(0) is null for an empty group, so a material is chosen only when there is one.
    if (dialog.tree()->topLevelItem(0)->childCount() > 0)
        dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(0)->child(0));
    test::SaveScreenshot(dialog, "dialog132");
}

} // namespace
} // namespace zelvin
