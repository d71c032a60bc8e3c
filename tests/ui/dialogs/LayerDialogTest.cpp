/*
 * Checks the layer dialog from typed key to returned result. A key in one box runs the form's
 * change rules, which update the dependent boxes, while a refused key raises a message and brings
 * the former text back with its caret. The buttons then close the dialog with a modify, keep or
 * delete result. Messages normally go to the fixture's recorder; some tests put real message boxes
 * in its place, and those need a running timer to close them.
 */
#include "ui/dialogs/LayerDialog.h"

#include "document/forms/LayerForm.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "qt/QtMessageHooks.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zelvin {
namespace {

// Gives each test a fresh layer and an empty recorder, so values typed or messages raised in one
// test do not reach the next.
class LayerDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::DialogTestApp();
        // A layer from 100 to 340 in drawing coordinates with 48 divisions.
        form.leftCoordinate = 0;
        // With the left edge at 0 the thickness is 240, and 48 divisions give a dx of 240 / 48 =
        // 5. The expected values in the tests follow from these numbers.
        form.rightCoordinate = 240;
        form.divisions = 48;
        form.layerNumber = 1;
        form.materialName = "重砂浆粘土砖砌体";
        form.conductivity = 0.81f;
        form.density = 1800;
        form.specificHeat = 1.05f;
        form.storageCoefficient = 10.63f;
    }

    // The text goes in one key at a time, so "120" passes through 1 and 12 and the change rules
    // run on each step. ASSERT_NE requires the void return type and leaves only this helper, not
    // the calling test.
    void type(LayerDialog& dialog, FormControl id, const char* text) {
        auto* box = test::ControlById<QLineEdit>(dialog, id);
        ASSERT_NE(box, nullptr) << id.key();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }

    // The dialog writes its result into this object, so tests can read it after the dialog has
    // closed. As a fixture member it outlives the dialogs in the test bodies.
    LayerForm form;
    ScopedMessageRecorder messages;
};

TEST_F(LayerDialogTest, OpensShowingTheLayerWithThicknessAndDx) {
    LayerDialog dialog(form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" 构造层属性"));
    EXPECT_EQ(test::TextOf(dialog, form.controls.leftCoordinate), "0");
    EXPECT_EQ(test::TextOf(dialog, form.controls.rightCoordinate), "240");
    EXPECT_EQ(test::TextOf(dialog, form.controls.thickness), "240");
    EXPECT_EQ(test::TextOf(dialog, form.controls.dx), "5");
    EXPECT_EQ(test::TextOf(dialog, form.controls.divisions), "48");
    EXPECT_EQ(test::TextOf(dialog, form.controls.materialName), "重砂浆粘土砖砌体");
    EXPECT_EQ(test::TextOf(dialog, form.controls.conductivity), "0.81");
    EXPECT_EQ(test::TextOf(dialog, form.controls.layerNumber), "1");
    // Material values, the layer number and the derived dx are for display; the edges, the
    // thickness and the divisions are the inputs.
    for (FormControl id : {form.controls.density, form.controls.conductivity, form.controls.materialName,
                           form.controls.specificHeat, form.controls.storageCoefficient,
                           form.controls.layerNumber, form.controls.dx})
        EXPECT_TRUE(test::ControlById<QLineEdit>(dialog, id)->isReadOnly()) << id.key();
    for (FormControl id : {form.controls.leftCoordinate, form.controls.rightCoordinate,
                           form.controls.thickness, form.controls.divisions})
        EXPECT_FALSE(test::ControlById<QLineEdit>(dialog, id)->isReadOnly()) << id.key();
    // 1013 is the button that gives LayerForm::kDelete.
    for (int id : {1, 2, 1013})
        EXPECT_NE(test::ControlById<QPushButton>(dialog, id), nullptr) << id;
    EXPECT_TRUE(test::ControlById<QPushButton>(dialog, 1)->isDefault());
    EXPECT_TRUE(messages.messages().empty());
    test::SaveScreenshot(dialog, "dialog130");
}

TEST_F(LayerDialogTest, EachKeystrokeRunsTheChangeRules) {
    LayerDialog dialog(form);
    dialog.show();
    // A new thickness moves the right edge and leaves the left one: 0 + 120 = 120, and dx becomes
    // 120 / 48 = 2.5.
    type(dialog, form.controls.thickness, "120");
    EXPECT_EQ(test::TextOf(dialog, form.controls.rightCoordinate), "120");
    EXPECT_EQ(test::TextOf(dialog, form.controls.dx), "2.5");
    EXPECT_EQ(test::TextOf(dialog, form.controls.leftCoordinate), "0");

    // The thickness stays 120, so dx becomes 120 / 10 = 12.
    type(dialog, form.controls.divisions, "10");
    EXPECT_EQ(test::TextOf(dialog, form.controls.dx), "12");

    // A decimal point can be typed although the box is formatted again on every keystroke.
    type(dialog, form.controls.thickness, "2.5");
    // The intermediate text "2." has to survive the formatting; if the point were dropped, the
    // final 5 would make it 25.
    EXPECT_EQ(test::TextOf(dialog, form.controls.thickness), "2.5");
    EXPECT_EQ(test::TextOf(dialog, form.controls.rightCoordinate), "2.5");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(LayerDialogTest, AnInvalidCharacterIsRefusedAndTheBoxShowsItsPreviousText) {
    LayerDialog dialog(form);
    dialog.show();
    auto* left = test::ControlById<QLineEdit>(dialog, form.controls.leftCoordinate);
    left->setFocus();
    // The caret goes behind the 0 with nothing selected, so the x is added to the text instead of
    // replacing it.
    left->end(false);
    QTest::keyClicks(left, QStringLiteral("x"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "请输入一个数。");
    EXPECT_EQ(left->text(), QStringLiteral("0"));
    EXPECT_EQ(test::TextOf(dialog, form.controls.thickness), "240");
}

TEST_F(LayerDialogTest, TheRefusalMessageBoxOpensAndClosesInTheMiddleOfTyping) {
    QtMessageHooks boxes; // real message boxes instead of the recorder
    LayerDialog dialog(form);
    dialog.show();
    auto* left = test::ControlById<QLineEdit>(dialog, form.controls.leftCoordinate);
    left->setFocus();
    left->end(false);
    QStringList shown;
    QTimer closer;
    // The message box runs its own event loop inside keyClicks, so the test cannot go on until
    // something closes it. The timer fires within that loop. On ticks without a modal box the cast
    // gives null and nothing happens.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(10);
    QTest::keyClicks(left, QStringLiteral("x"));
    closer.stop();
    // One entry means the box opened exactly once for the one refused key.
    EXPECT_EQ(shown, QStringList{QStringLiteral("请输入一个数。")});
    EXPECT_EQ(left->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(messages.messages().empty());
    // Typing goes on normally afterwards.
    left->selectAll();
    QTest::keyClicks(left, QStringLiteral("20"));
    // Here the left edge moves and the right one stays at 240, so the thickness is 240 - 20 = 220.
    EXPECT_EQ(test::TextOf(dialog, form.controls.thickness), "220");
}

// After a refused keystroke the caret stays where it was, so the next digit goes on where the
// user was typing, with the recorder and with the real message box alike.
TEST_F(LayerDialogTest, ARefusedKeystrokeLeavesTheCaretWhereItWas) {
    // Both a coordinate and a count are tried, each with the recorder and with real boxes, four
    // passes in all.
    for (FormControl id : {form.controls.leftCoordinate, form.controls.divisions}) {
        for (bool realBoxes : {false, true}) {
            // The optional limits the real boxes to one pass: it is destroyed at the end of the
            // loop body, after the dialog declared below it.
            std::optional<QtMessageHooks> boxes;
            if (realBoxes)
                boxes.emplace();
            LayerDialog dialog(form);
            dialog.show();
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Ok)->click();
            });
            closer.start(10);
            auto* box = test::ControlById<QLineEdit>(dialog, id);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("10"));
            // An assertion that stops the test, because the caret positions and texts below all
            // build on "10".
            ASSERT_EQ(box->text(), QStringLiteral("10")) << id.key();
            QTest::keyClicks(box, QStringLiteral("x"));
            EXPECT_EQ(box->text(), QStringLiteral("10"));
            // Position 2 is the end of "10", so the next 5 gives "105".
            EXPECT_EQ(box->cursorPosition(), 2) << id.key() << realBoxes;
            QTest::keyClicks(box, QStringLiteral("5"));
            EXPECT_EQ(box->text(), QStringLiteral("105")) << id.key() << realBoxes;

            // in the middle of the text as well
            box->setCursorPosition(1);
            QTest::keyClicks(box, QStringLiteral("x"));
            EXPECT_EQ(box->text(), QStringLiteral("105")) << id.key() << realBoxes;
            // Position 1 lies between the 1 and the 0, so the next 1 gives "1105". For the
            // divisions this exceeds the limit of 1000, yet the text is expected to stay while
            // typing.
            EXPECT_EQ(box->cursorPosition(), 1) << id.key() << realBoxes;
            QTest::keyClicks(box, QStringLiteral("1"));
            EXPECT_EQ(box->text(), QStringLiteral("1105")) << id.key() << realBoxes;

            // all of it selected and deleted: the empty box is refused, the value comes back
            // selected as it was, and the next digit replaces it
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            EXPECT_EQ(box->text(), QStringLiteral("1105")) << id.key() << realBoxes;
            EXPECT_EQ(box->selectedText(), QStringLiteral("1105")) << id.key() << realBoxes;
            EXPECT_EQ(box->cursorPosition(), 4) << id.key() << realBoxes;
            QTest::keyClicks(box, QStringLiteral("5"));
            EXPECT_EQ(box->text(), QStringLiteral("5")) << id.key() << realBoxes;
            closer.stop();
        }
    }
}

TEST_F(LayerDialogTest, ACountOutOfRangeKeepsTheDialogOpenWithFocusOnItsBox) {
    LayerDialog dialog(form);
    dialog.show();
    // 0 lies just below the lowest count of 1. Messages from typing it are cleared, so the count
    // further down covers the click alone.
    type(dialog, form.controls.divisions, "0");
    messages.clear();
    // kModify serves both as the button's id and as the dialog's result. Focus is put on the
    // button so that its return to the divisions box can be seen.
    test::ControlById<QPushButton>(dialog, LayerForm::kModify)->setFocus();
    test::ControlById<QPushButton>(dialog, LayerForm::kModify)->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "请输入一个介于 1 和 1000 之间的整数。");
    EXPECT_EQ(dialog.focusWidget(), test::ControlById<QWidget>(dialog, form.controls.divisions));
    // Corrected, the dialog closes with modify.
    type(dialog, form.controls.divisions, "6");
    test::ControlById<QPushButton>(dialog, LayerForm::kModify)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), LayerForm::kModify);
    EXPECT_EQ(form.divisions, 6);
    // The new count reaches the form together with its dx: 240 / 6 = 40.
    EXPECT_FLOAT_EQ(form.dx, 40.0f);
}

TEST_F(LayerDialogTest, ButtonsAndClosingGiveTheirResults) {
    struct Case {
        int button; // 0: close the window
        int result;
    };
    // Closing the window must give the same result as button 2, kKeep.
    for (const Case c : {Case{1, LayerForm::kModify}, Case{2, LayerForm::kKeep},
                         Case{1013, LayerForm::kDelete}, Case{0, LayerForm::kKeep}}) {
        // Each case edits its own form, so a thickness typed in one does not carry over. The
        // fixture's form only supplies the control id inside the lambda.
        LayerForm f;
        f.leftCoordinate = 0;
        f.rightCoordinate = 240;
        f.divisions = 48;
        // Run returns before the loop body ends, so the references captured here are still valid
        // when the timer fires.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<LayerDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            type(*dialog, form.controls.thickness, "100");
            if (c.button)
                test::ControlById<QPushButton>(*dialog, c.button)->click();
            else
                dialog->close();
        });
        EXPECT_EQ(LayerDialog::Run(f), c.result) << c.button;
        if (c.result == LayerForm::kModify) {
            // Typing a thickness of 100 with the left edge at 0 puts the right edge at 100.
            EXPECT_FLOAT_EQ(f.rightCoordinate, 100.0f);
        }
    }
}

} // namespace
} // namespace zelvin
