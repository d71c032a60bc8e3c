/*
 * Drives the harmonic order dialog with simulated keys and clicks and checks what reaches the form
 * and the message recorder. Typed text is checked key by key, and OK checks it again before the
 * order is handed over. Most tests build the dialog directly on the fixture's form; the last one
 * goes through the modal Run and needs a timer queued beforehand to operate it.
 */
#include "ui/dialogs/HarmonicDialog.h"

#include "document/forms/HarmonicForm.h"
#include "platform/Messages.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zelvin {
namespace {

// The order box: the one control of every harmonic form.
FormControl OrderBox() {
    // The control is returned by value, so it outlives the temporary form. This lets the static
    // retype name the box without a fixture object.
    return HarmonicForm().controls.order;
}

class HarmonicDialogTest : public ::testing::Test {
  protected:
    // Qt needs a QApplication before the first widget. The fixture's members are built before
    // SetUp, so dialogs are made in the test bodies instead.
    void SetUp() override { test::DialogTestApp(); }

    // Selecting everything makes the first key replace the old text. It takes a plain QWidget so
    // that it also works on the active modal widget.
    static void retype(QWidget& dialog, const char* text) {
        auto* box = test::ControlById<QLineEdit>(dialog, OrderBox());
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }

    HarmonicForm form;
    ScopedMessageRecorder messages;
};

TEST_F(HarmonicDialogTest, OpensShowingOrderZero) {
    HarmonicDialog dialog(form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("谐波阶数"));
    EXPECT_EQ(test::TextOf(dialog, OrderBox()), "0");
    EXPECT_EQ(test::ControlById<QPushButton>(dialog, 1)->text(), QStringLiteral("OK"));
    EXPECT_TRUE(test::ControlById<QPushButton>(dialog, 1)->isDefault());
    EXPECT_EQ(test::ControlById<QPushButton>(dialog, 2)->text(), QStringLiteral("Cancel"));
    // The label sits left of the box, the buttons below both, and nothing overlaps.
    auto* label = dialog.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("阶数"));
    const QRect box = test::ControlById<QWidget>(dialog, OrderBox())->geometry();
    const QRect ok = test::ControlById<QWidget>(dialog, 1)->geometry();
    const QRect cancel = test::ControlById<QWidget>(dialog, 2)->geometry();
    EXPECT_LE(label->geometry().right(), box.left());
    EXPECT_GE(label->width(), label->sizeHint().width()) << "label not clipped";
    EXPECT_GT(ok.top(), box.bottom());
    EXPECT_FALSE(ok.intersects(cancel));
    EXPECT_TRUE(dialog.rect().contains(cancel));
    EXPECT_TRUE(messages.messages().empty());
    // This comes last because, when a picture is wanted, it adjusts the size and shows the dialog,
    // which could change the geometry checked above.
    test::SaveScreenshot(dialog, "dialog144");
}

TEST_F(HarmonicDialogTest, EveryKeystrokeIsChecked) {
    HarmonicDialog dialog(form);
    dialog.show();
    retype(dialog, "51");
    // "5" passes, "51" is refused at once.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "请输入一个介于 0 和 50 之间的整数。");
    messages.clear();
    retype(dialog, "5x");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "请输入一个整数。");
}

TEST_F(HarmonicDialogTest, OutOfRangeKeepsTheDialogOpenWithFocusOnTheBox) {
    HarmonicDialog dialog(form);
    dialog.show();
    retype(dialog, "51");
    // Focus is moved away first, since click() does not move it; finding it on the box afterwards
    // then proves that the refusal put it there.
    test::ControlById<QPushButton>(dialog, 1)->setFocus();
    messages.clear();
    test::ControlById<QPushButton>(dialog, 1)->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.messages().size(), 1u) << "the refusal is reported once";
    EXPECT_EQ(dialog.focusWidget(), test::ControlById<QWidget>(dialog, OrderBox()));
    EXPECT_TRUE(test::ControlById<QLineEdit>(dialog, OrderBox())->hasSelectedText());
}

TEST_F(HarmonicDialogTest, OkGivesTheOrderAndCancelNothing) {
    // Run blocks until the dialog closes, so the input is queued first and executes inside the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        retype(*dialog, "50");
        test::ControlById<QPushButton>(*dialog, 1)->click();
    });
    EXPECT_TRUE(HarmonicDialog::Run(form));
    // 50 is the upper end of the accepted range, so it passes without a message.
    EXPECT_EQ(form.order, 50);
    EXPECT_TRUE(messages.messages().empty());

    HarmonicForm other;
    QTimer::singleShot(
        0, [&] { test::ControlById<QPushButton>(*QApplication::activeModalWidget(), 2)->click(); });
    EXPECT_FALSE(HarmonicDialog::Run(other));
}

} // namespace
} // namespace zelvin
