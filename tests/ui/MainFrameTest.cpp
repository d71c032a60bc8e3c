#include "UiSession.h"

#include "document/CommandTable.h"
#include "ui/CZelvinApp.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QEnterEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <fstream>
#include <iterator>

namespace zelvin {
namespace {

using testing::ButtonWithText;
using testing::UiSession;
using testing::WhenModalAppears;

QString SamplePath() {
    return QStringLiteral(ZELVIN_BIN_DIR "/samples/brick-wall.zld");
}

TEST(StartUpTest, AFileOnTheCommandLineIsOpenedAndTheUsersFilesLiveInTheUserDataFolder) {
    CZelvinApp app;
    ASSERT_TRUE(app.InitInstance({SamplePath()}, false, false));
    EXPECT_EQ(QString::fromStdString(app.document().pathName()), SamplePath());
    EXPECT_GT(app.document().field().layerSet.layerCount, 0);
    EXPECT_EQ(app.frame().windowTitle(), QStringLiteral("brick-wall.zld[*] - Zelvin"));
    const std::string folder = QCoreApplication::applicationDirPath().toStdString() + "/";
    EXPECT_EQ(app.state().dataDirectory, folder);
    EXPECT_EQ(app.state().materialLibraryPath, folder + "Material.txt");
    EXPECT_EQ(app.state().climateDatabasePath(), folder + "Solar.bin");
    // The program's folder is only read: the recent list is the user's copy, seeded from the
    // shipped one on the first start.
    const std::string user =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString() + "/";
    EXPECT_EQ(app.state().recentListPath, user + "RecentM.txt");
    EXPECT_EQ(app.state().userLibraryPath, user + "UserMaterial.txt");
    std::ifstream seeded(app.state().recentListPath, std::ios::binary), shipped(folder + "RecentM.txt", std::ios::binary);
    ASSERT_TRUE(seeded && shipped);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(seeded), {}),
              std::string(std::istreambuf_iterator<char>(shipped), {}));
}

TEST(StartUpTest, APlainStartMakesANewDocumentAndAKeyPressClosesTheSplash) {
    CZelvinApp app;
    ASSERT_TRUE(app.InitInstance({}, true, false));
    EXPECT_TRUE(app.document().pathName().empty());
    EXPECT_EQ(app.frame().windowTitle(), QStringLiteral("无标题[*] - Zelvin"));
    // Well within the three seconds the splash is still there, until a key is pressed.
    QCoreApplication::processEvents();
    ASSERT_TRUE(app.splashShown());
    QTest::keyClick(&app.frame(), Qt::Key_Shift);
    EXPECT_FALSE(app.splashShown());
}

TEST(StartUpTest, AMousePressClosesTheSplash) {
    CZelvinApp app;
    ASSERT_TRUE(app.InitInstance({}, true, false));
    ASSERT_TRUE(app.splashShown());
    QTest::mousePress(app.frame().view()->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(app.splashShown());
}

TEST(MainFrameTest, PromptsGoToTheStatusBarAndTheTooltip) {
    UiSession s;
    QAction* boundary = s.frame.action(kCommandBoundaryConditions);
    EXPECT_EQ(boundary->statusTip(), QStringLiteral("计算温度分布时所依据的边界条件"));
    EXPECT_EQ(boundary->toolTip(), QStringLiteral("室内外边界条件"));
    QAction* open = s.frame.action(CMainFrame::kFileOpen);
    EXPECT_EQ(open->statusTip(), QStringLiteral("打开一个现有文档"));
    EXPECT_EQ(open->toolTip(), QStringLiteral("打开"));
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(s.frame.paneText(0), QStringLiteral("就绪"));
    // The mouse over a toolbar button shows its prompt in the message pane.
    QWidget* button = s.frame.toolBar()->widgetForAction(boundary);
    ASSERT_NE(button, nullptr);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(s.frame.paneText(0), QStringLiteral("计算温度分布时所依据的边界条件"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(s.frame.paneText(0), QStringLiteral("就绪"));
}

TEST(MainFrameTest, TheRecentFileListKeepsFourEntriesNewestFirstBetweenRuns) {
    QStringList paths;
    {
        UiSession s;
        for (int i = 1; i <= 5; ++i) {
            paths << s.path(QString(QStringLiteral("wall%1.zld")).arg(i).toUtf8().constData());
            s.frame.addRecentFile(paths.last());
        }
        s.frame.addRecentFile(paths[2]);
        EXPECT_EQ(s.frame.recentFiles(), (QStringList{paths[2], paths[4], paths[3], paths[1]}));
    }
    UiSession next;
    EXPECT_EQ(next.frame.recentFiles(), (QStringList{paths[2], paths[4], paths[3], paths[1]}));
    EXPECT_FALSE(next.frame.action(CMainFrame::kFileRecent)->isVisible());
}

TEST(MainFrameTest, ClosingAModifiedDocumentAsksToSave) {
    UiSession s;
    s.doc.SetModifiedFlag(true);
    QString question;
    WhenModalAppears([&](QWidget* box) {
        question = qobject_cast<QMessageBox*>(box)->text();
        ButtonWithText(box, QStringLiteral("取消"))->click();
    });
    EXPECT_FALSE(s.frame.close());
    EXPECT_EQ(question, QStringLiteral("是否保存对 无标题 的修改?"));
    EXPECT_TRUE(s.frame.isVisible());

    WhenModalAppears([](QWidget* box) { ButtonWithText(box, QStringLiteral("否(&N)"))->click(); });
    EXPECT_TRUE(s.frame.close());
}

TEST(MainFrameTest, AFileDroppedOnTheWindowIsOpened) {
    UiSession s;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(SamplePath())});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&s.frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&s.frame, &drop);
    EXPECT_EQ(QString::fromStdString(s.doc.pathName()), SamplePath());
    EXPECT_TRUE(s.enabled(kCommandBoundaryConditions));
    EXPECT_FALSE(s.enabled(kCommandIndoorSide));
}

TEST(MainFrameTest, NewKeepsTheConstructionAndGivesTheDefaultTitle) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    const int layers = s.doc.field().layerSet.layerCount;
    s.frame.action(CMainFrame::kFileNew)->trigger();
    EXPECT_TRUE(s.doc.pathName().empty());
    EXPECT_EQ(s.frame.windowTitle(), QStringLiteral("无标题[*] - Zelvin"));
    EXPECT_EQ(s.doc.field().layerSet.layerCount, layers);
    EXPECT_TRUE(s.enabled(kCommandModifyLayer));
}

TEST(MainFrameTest, PrintingDrawsTheConstruction) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    const QString pdf = s.path("print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    s.frame.printOn(printer);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

} // namespace
} // namespace zelvin
