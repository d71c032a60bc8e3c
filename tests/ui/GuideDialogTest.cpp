// 帮助 → 使用说明: the guide built into the program, with its pictures.
#include "ui/GuideDialog.h"

#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "ui/CMainFrame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

namespace zelvin {
namespace {

TEST(GuideDialog, ShowsTheChineseGuideWithItsPicture) {
    GuideDialog guide;
    const QString text = guide.browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("一次完整的计算"))) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("修正系数")));
    EXPECT_TRUE(text.contains(QStringLiteral("气候数据库")));
    EXPECT_FALSE(text.contains(QStringLiteral("!["))) << "markdown is rendered, not shown";
    // The picture the guide refers to is there.
    EXPECT_FALSE(QImage(QStringLiteral(":/images/material-dialog.png")).isNull());
    EXPECT_EQ(guide.windowTitle(), QStringLiteral("使用说明"));
}

TEST(GuideDialog, IsOnTheHelpMenuBeforeTheAboutBox) {
    ProcessState state;
    CZelvinDoc doc(state);
    CMainFrame frame(doc);
    QAction* guide = frame.action(CMainFrame::kHelpGuide);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->text(), QStringLiteral("使用说明(&U)"));
    EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::Key_F1));
    QMenu* help = nullptr;
    for (QAction* menu : frame.menuBar()->actions())
        if (menu->text() == QStringLiteral("帮助(&H)"))
            help = menu->menu();
    ASSERT_NE(help, nullptr);
    const QList<QAction*> items = help->actions();
    const qsizetype at = items.indexOf(guide);
    ASSERT_GE(at, 0);
    EXPECT_LT(at, items.indexOf(frame.action(CMainFrame::kAppAbout)));
}

} // namespace
} // namespace zelvin
