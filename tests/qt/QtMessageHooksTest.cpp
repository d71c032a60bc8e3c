#include "qt/QtMessageHooks.h"

#include "platform/Messages.h"
#include "qt/QtTranslations.h"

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

TEST(QtMessageHooksTest, TheIconFollowsTheKindOfTheMessage) {
    test::QtTestApp();
    QtMessageHooks hooks;
    const struct {
        MessageKind kind;
        QMessageBox::Icon icon;
    } cases[] = {{MessageKind::information, QMessageBox::Information},
                 {MessageKind::warning, QMessageBox::Warning},
                 {MessageKind::critical, QMessageBox::Critical}};
    for (const auto& c : cases) {
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        ShowMessage("x", c.kind);
        EXPECT_EQ(shown, c.icon) << static_cast<int>(c.kind);
    }
    // A message shown with no kind is information, and so is the state after a warning.
    EXPECT_EQ(CurrentMessageKind(), MessageKind::information);
}

TEST(QtMessageHooksTest, QtsOwnButtonTextsAreChinese) {
    test::QtTestApp();
    ASSERT_EQ(InstallQtTranslations(*QCoreApplication::instance()), QStringLiteral("qtbase_zh_CN"));
    QtMessageHooks hooks;
    QString okText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        okText = box->button(QMessageBox::Ok)->text();
        box->button(QMessageBox::Ok)->click();
    });
    ShowMessage("x");
    EXPECT_EQ(okText.remove(QLatin1Char('&')), QString::fromUtf8("确定"));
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
