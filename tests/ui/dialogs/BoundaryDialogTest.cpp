#include "ui/dialogs/BoundaryDialog.h"

#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/data/ClimateDatabase.h"
#include "document/forms/BoundaryForm.h"
#include "document/io/ClimateDatabaseReader.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "tests/document/forms/TwoCitiesClimate.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>

namespace zelvin {
namespace {

using B = BoundaryForm;

using testing::TwoCities;

class BoundaryDialogTest : public ::testing::Test {
  protected:
    BoundaryDialogTest() : climate(TwoCities()), doc(state), form(*climate) {}
    void SetUp() override {
        test::DialogTestApp();
        form.LoadFrom(doc.field());
    }

    static void retype(QWidget& dialog, FormControl id, const char* text) {
        auto* box = test::ControlById<QLineEdit>(dialog, id);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }

    ProcessState state;
    std::unique_ptr<ClimateDatabase> climate;
    CZelvinDoc doc;
    BoundaryForm form;
    ScopedMessageRecorder messages;
};

TEST_F(BoundaryDialogTest, OpensOnANewDocumentWithoutCity) {
    BoundaryDialog dialog(form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("边界条件"));
    EXPECT_EQ(test::TextOf(dialog, form.controls.city), "????");
    EXPECT_TRUE(test::ControlById<QRadioButton>(dialog, form.controls.airConditioned)->isChecked());
    EXPECT_FALSE(test::ControlById<QRadioButton>(dialog, form.controls.naturalVentilation)->isChecked());
    EXPECT_TRUE(test::ControlById<QRadioButton>(dialog, form.controls.east)->isChecked());
    for (FormControl radio :
         {form.controls.south, form.controls.west, form.controls.north, form.controls.horizontal})
        EXPECT_FALSE(test::ControlById<QRadioButton>(dialog, radio)->isChecked()) << radio.key();
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(test::TextOf(dialog, form.controls.indoorAir[h]), "26") << h;
        EXPECT_EQ(test::TextOf(dialog, form.controls.solar[h]), "0") << h;
        EXPECT_TRUE(test::ControlById<QLineEdit>(dialog, form.controls.outdoorAir[h])->isReadOnly()) << h;
    }
    EXPECT_EQ(test::TextOf(dialog, form.controls.outdoorAir[2]), "35");
    EXPECT_EQ(test::TextOf(dialog, form.controls.outdoorAir[14]), "45");
    EXPECT_EQ(test::TextOf(dialog, form.controls.outdoorMean), "40.00");
    EXPECT_EQ(test::TextOf(dialog, form.controls.outdoorAmplitude), "5.00 ");
    EXPECT_EQ(test::TextOf(dialog, form.controls.innerCoefficient), "8.7");
    EXPECT_EQ(test::TextOf(dialog, form.controls.outerCoefficient), "19");
    EXPECT_EQ(test::TextOf(dialog, form.controls.absorptance), "0.7");
    // The city list: every city, none selected, names flowing in rows.
    auto* list = dialog.cityList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("温城"));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(list->flow(), QListView::LeftToRight);
    EXPECT_TRUE(list->isWrapping());
    EXPECT_EQ(list->objectName(), QStringLiteral("cityList"));
    // Hour labels of both blocks.
    int hourLabels = 0;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        hourLabels += label->text().endsWith(QStringLiteral(":00"));
    EXPECT_EQ(hourLabels, 24);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(BoundaryDialogTest, ChoosingACityAndTheIndoorConditionFillTheTable) {
    BoundaryDialog dialog(form);
    dialog.show();
    // Without a city, natural ventilation is refused and air conditioning stays on.
    test::ControlById<QRadioButton>(dialog, form.controls.naturalVentilation)->click();
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(test::ControlById<QRadioButton>(dialog, form.controls.airConditioned)->isChecked());
    EXPECT_FALSE(test::ControlById<QRadioButton>(dialog, form.controls.naturalVentilation)->isChecked());

    dialog.cityList()->setCurrentRow(0);
    EXPECT_EQ(test::TextOf(dialog, form.controls.city), "热城");
    EXPECT_EQ(test::TextOf(dialog, form.controls.outdoorMean), "30.00");
    EXPECT_EQ(test::TextOf(dialog, form.controls.indoorMean), "26.0");
    test::ControlById<QRadioButton>(dialog, form.controls.naturalVentilation)->click();
    EXPECT_EQ(test::TextOf(dialog, form.controls.indoorMean), "31.50");
    EXPECT_EQ(test::TextOf(dialog, form.controls.indoorAmplitude), "3.50 ");
    EXPECT_EQ(test::TextOf(dialog, form.controls.indoorAir[16]), "35");
    EXPECT_EQ(test::TextOf(dialog, form.controls.indoorAir[4]), "28");
    EXPECT_EQ(test::TextOf(dialog, form.controls.solar[5]), "5") << "east radiation";

    test::ControlById<QRadioButton>(dialog, form.controls.horizontal)->click();
    EXPECT_EQ(test::TextOf(dialog, form.controls.solar[5]), "405");
    EXPECT_FALSE(test::ControlById<QRadioButton>(dialog, form.controls.east)->isChecked());

    test::ControlById<QRadioButton>(dialog, form.controls.airConditioned)->click();
    EXPECT_EQ(test::TextOf(dialog, form.controls.indoorMean), "26.0");
    EXPECT_EQ(test::TextOf(dialog, form.controls.indoorAir[16]), "26");
    EXPECT_FALSE(test::ControlById<QRadioButton>(dialog, form.controls.naturalVentilation)->isChecked());
}

TEST_F(BoundaryDialogTest, TabbingIntoTheCityListChoosesNoCity) {
    BoundaryDialog dialog(form);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.cityList()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialog.cityList()->currentRow(), 0) << "the list has put its cursor on the first city";
    EXPECT_EQ(test::TextOf(dialog, form.controls.city), "????");
    // The arrow keys then choose the city under the cursor.
    QTest::keyClick(dialog.cityList(), Qt::Key_Right);
    EXPECT_NE(test::TextOf(dialog, form.controls.city), "????");
    EXPECT_EQ(form.selectedCity, dialog.cityList()->currentRow());
}

TEST_F(BoundaryDialogTest, AnInvalidCharacterInAMeanIsRefusedAndTheBoxShowsItsPreviousText) {
    BoundaryDialog dialog(form);
    dialog.show();
    auto* mean = test::ControlById<QLineEdit>(dialog, form.controls.indoorMean);
    ASSERT_FALSE(mean->isReadOnly());
    mean->setFocus();
    mean->end(false);
    QTest::keyClicks(mean, QStringLiteral("x"));
    ASSERT_GE(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], " 不能键入 0 - 9 和 . 之外的字符 !!!");
    EXPECT_EQ(mean->text(), QStringLiteral("26.00"));
}

TEST_F(BoundaryDialogTest, OutOfRangeKeepsTheDialogOpenWithFocusOnTheBox) {
    BoundaryDialog dialog(form);
    dialog.show();
    retype(dialog, form.controls.absorptance, "1.5");
    retype(dialog, form.controls.outerCoefficient, "20000");
    messages.clear();
    test::ControlById<QPushButton>(dialog, 1)->click();
    EXPECT_TRUE(dialog.isVisible());
    // The outer coefficient comes before the absorptance in the exchange order.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "请输入一个介于 0.5 和 200 之间的数。");
    EXPECT_EQ(dialog.focusWidget(), test::ControlById<QWidget>(dialog, form.controls.outerCoefficient));

    retype(dialog, form.controls.outerCoefficient, "23");
    messages.clear();
    test::ControlById<QPushButton>(dialog, 1)->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "请输入一个介于 0 和 1 之间的数。");
    EXPECT_EQ(dialog.focusWidget(), test::ControlById<QWidget>(dialog, form.controls.absorptance));

    retype(dialog, form.controls.absorptance, "0.6");
    test::ControlById<QPushButton>(dialog, 1)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(form.outerCoefficient, 23.0f);
    EXPECT_FLOAT_EQ(form.absorptance, 0.6f);
}

TEST_F(BoundaryDialogTest, OkConfirmsAndCancelReturnsFalse) {
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QListWidget*>(QStringLiteral("cityList"))->setCurrentRow(1);
        test::ControlById<QPushButton>(*dialog, 1)->click();
    });
    EXPECT_TRUE(BoundaryDialog::Run(form));
    EXPECT_EQ(form.selectedCity, 1);

    BoundaryForm other(*climate);
    other.LoadFrom(doc.field());
    QTimer::singleShot(
        0, [&] { test::ControlById<QPushButton>(*QApplication::activeModalWidget(), 2)->click(); });
    EXPECT_FALSE(BoundaryDialog::Run(other));
}

TEST_F(BoundaryDialogTest, ScreenshotWithTheShippedClimate) {
    auto shipped = std::make_unique<ClimateDatabase>();
    if (!LoadClimateDatabase(std::string(ZELVIN_BIN_DIR) + "/Solar.bin", *shipped).ok())
        GTEST_SKIP() << "no Solar.bin beside the test program";
    BoundaryForm withShipped(*shipped);
    withShipped.LoadFrom(doc.field());
    BoundaryDialog dialog(withShipped);
    dialog.show();
    dialog.cityList()->setCurrentRow(std::min(3, shipped->cityCount - 1));
    test::ControlById<QRadioButton>(dialog, form.controls.naturalVentilation)->click();
    test::SaveScreenshot(dialog, "dialog135");
}

} // namespace
} // namespace zelvin
