#include "platform/qt/QtMessageHooks.h"

#include "platform/Messages.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace zelvin {
namespace {

TEST(QtMessageHooksTest, ShowMessageOpensAModalBoxWithOneOkButton) {
    test::QtTestApp();
    QtMessageHooks hooks;
    QString caption, text;
    int buttons = -1;
    bool modal = false;
    // Close the box from inside its own event loop, after reading what it shows.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        modal = box->isModal();
        box->button(QMessageBox::Ok)->click();
    });
    ShowMessage("第 1 个矩形与第 2 个矩形不连接 !\n下一行");
    EXPECT_EQ(caption, QStringLiteral("Zelvin"));
    EXPECT_EQ(text, QString::fromUtf8("第 1 个矩形与第 2 个矩形不连接 !\n下一行"));
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(modal);
}

TEST(QtMessageHooksTest, WaitCursorFollowsTheOutermostScope) {
    test::QtTestApp();
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        QtMessageHooks hooks;
        {
            ScopedWaitCursor outer;
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            { ScopedWaitCursor inner; }
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The hooks are gone with their owner: messages go back to the thread's previous hook.
    ScopedMessageRecorder recorder;
    ShowMessage("x");
    EXPECT_EQ(recorder.messages().size(), 1u);
}

} // namespace
} // namespace zelvin
