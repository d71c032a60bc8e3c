#include "UiSession.h"

#include "document/CommandRegistry.h"
#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "document/commands/ConstructionCommands.h"
#include "document/commands/FourierCommands.h"
#include "document/commands/WinterCommands.h"
#include "platform/Messages.h"
#include "platform/RecordingSurface.h"
#include "ui/CZelvinApp.h"
#include "ui/LayerTableDock.h"
#include "ui/ResultsDock.h"
#include "ui/SheetWindowCommands.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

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
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() + "/zelvin/";
    EXPECT_EQ(app.state().recentListPath, user + "RecentM.txt");
    EXPECT_EQ(app.state().userLibraryPath, user + "UserMaterial.txt");
    std::ifstream seeded(app.state().recentListPath, std::ios::binary),
        shipped(folder + "RecentM.txt", std::ios::binary);
    ASSERT_TRUE(seeded && shipped);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(seeded), {}),
              std::string(std::istreambuf_iterator<char>(shipped), {}));
}

// The document named on the command line is shown with the shipped tables already known: the
// layer table gives the brick its vapour permeability from the shipped table at once.
TEST(StartUpTest, TheDocumentOpenedAtStartUpShowsTheShippedVapourPermeabilities) {
    CZelvinApp app;
    ASSERT_TRUE(app.InitInstance({SamplePath()}, false, false));
    const QTableWidget* table = app.frame().layerTable()->table();
    ASSERT_GE(table->rowCount(), 2);
    const QTableWidgetItem* brick = table->item(1, LayerTableDock::kVapourPermeability);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->text().toDouble(), 1.05);
}

// A FIFO named on the command line would keep the splash waiting for a writer for ever: it is
// refused with a message that names it, and the window starts with a new document.
TEST(StartUpTest, AFifoOnTheCommandLineIsRefusedWithAMessage) {
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("wall.zld"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QString shown;
    WhenModalAppears([&](QWidget* box) {
        shown = qobject_cast<QMessageBox*>(box)->text();
        qobject_cast<QMessageBox*>(box)->accept();
    });
    CZelvinApp app;
    ASSERT_TRUE(app.InitInstance({pipe}, true, false));
    EXPECT_TRUE(shown.contains(pipe)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("命名管道"))) << shown.toStdString();
    EXPECT_TRUE(app.document().pathName().empty());
    EXPECT_TRUE(app.splashShown());
}

// The tests run under LC_ALL=C.UTF-8, as a bare desktop would start the program: Qt's own file
// dialog still gives the sizes, types and dates of the files in Chinese.
TEST(StartUpTest, QtsFileDialogSpeaksChineseWhateverTheEnvironmentSays) {
    EXPECT_EQ(QLocale::system().language(), QLocale::Chinese);
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wall.zld"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\0\1\2\3", 4)); // binary, as a .zld is
    }
    QFileDialog dialog(nullptr, QStringLiteral("打开"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    model->setRootPath(folder.path());
    const QModelIndex name = model->index(path);
    ASSERT_TRUE(name.isValid());
    if (model->rowCount(name.parent()) == 0) {
        ASSERT_TRUE(loaded.wait(3000));
    }
    const QModelIndex file = model->index(path);
    EXPECT_EQ(file.siblingAtColumn(2).data().toString(), QStringLiteral("未知"));
    const QString date = file.siblingAtColumn(3).data().toString();
    EXPECT_EQ(date, QLocale(QLocale::Chinese, QLocale::China)
                        .toString(QFileInfo(path).lastModified(), QLocale::ShortFormat));
    EXPECT_TRUE(date.contains(QString::number(QDate::currentDate().year()))) << date.toStdString();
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
    ASSERT_TRUE(s.addLayer(100, 340, "砖", 1)); // the boundary command is enabled
    s.frame.updateCommandStates();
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

// A disabled command says what it waits for, in its tooltip and, while the pointer is over it,
// in the status bar; enabled again, it shows its own prompt.
TEST(MainFrameTest, ADisabledCommandSaysWhy) {
    UiSession s;
    struct Case {
        std::string_view id;
        const char* empty;  // with no layers
        const char* noCity; // with layers and no city
    };
    const Case cases[] = {
        {kCommandTemperature, "请先在 墙体构造 中生成构造层", "请先在 边界条件 中选择城市"},
        {kCommandIndoorSide, "请先在 墙体构造 中生成构造层", "请先在 边界条件 中选择城市"},
        {kCommandBoundaryConditions, "请先在 墙体构造 中生成构造层", nullptr},
        {SheetWindowCommands::kExportSheet, "请先在 墙体构造 中生成构造层", nullptr},
        {SheetWindowCommands::kPrintSheet, "请先在 墙体构造 中生成构造层", nullptr},
        {SheetWindowCommands::kSheetWinter, "请先在 墙体构造 中生成构造层", nullptr},
    };
    s.frame.updateCommandStates();
    for (const Case& c : cases) {
        QAction* a = s.frame.action(c.id);
        EXPECT_FALSE(a->isEnabled());
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(c.empty)) << c.id;
        EXPECT_TRUE(a->toolTip().endsWith(QStringLiteral("（%1）").arg(QString::fromUtf8(c.empty)))) << c.id;
    }
    ASSERT_TRUE(s.addLayer(100, 340, "砖", 1));
    s.frame.updateCommandStates();
    for (const Case& c : cases) {
        QAction* a = s.frame.action(c.id);
        if (!c.noCity) {
            EXPECT_TRUE(a->isEnabled());
            EXPECT_FALSE(a->toolTip().contains(QStringLiteral("（"))) << c.id;
            continue;
        }
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(c.noCity)) << c.id;
    }
    // The pointer over the grey button shows the reason in the message pane.
    QWidget* button = s.frame.toolBar()->widgetForAction(s.frame.action(kCommandTemperature));
    ASSERT_NE(button, nullptr);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(s.frame.paneText(0), QStringLiteral("请先在 边界条件 中选择城市"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(s.frame.paneText(0), QStringLiteral("就绪"));
    // With a city the calculation is offered with its own prompt; the charts wait for it.
    s.host.boundary = [](BoundaryForm& form) {
        form.OnItemchangedCityList(0);
        return true;
    };
    ASSERT_TRUE(s.frame.runCommand(kCommandBoundaryConditions));
    EXPECT_TRUE(s.enabled(kCommandTemperature));
    EXPECT_EQ(s.frame.action(kCommandTemperature)->statusTip(),
              s.frame.action(kCommandTemperature)->property("zelvinStatusTip").toString());
    EXPECT_EQ(s.frame.action(kCommandIndoorSide)->statusTip(), QStringLiteral("请先 计算温度分布"));
}

// The calculation and its checks run from the keyboard: each key is on its action (and so in
// its menu entry), and pressed in the window it runs the command.
TEST(MainFrameTest, TheCalculationCommandsRunFromTheirShortcuts) {
    UiSession s;
    struct Case {
        std::string_view id;
        QKeySequence key;
    };
    const Case cases[] = {
        {kCommandTemperature, QKeySequence(Qt::Key_F5)},
        {kCommandKAndD, QKeySequence(Qt::Key_F7)},
        {kCommandHarmonicCheck, QKeySequence(Qt::Key_F8)},
        {kCommandWinterInsulation, QKeySequence(Qt::Key_F9)},
        {kCommandInternalCondensation, QKeySequence(Qt::SHIFT | Qt::Key_F9)},
    };
    // Two actions on one key would make Qt run neither.
    QSet<QString> taken;
    for (QAction* a : s.frame.actions())
        for (const QKeySequence& k : a->shortcuts()) {
            EXPECT_FALSE(taken.contains(k.toString())) << k.toString().toStdString();
            taken.insert(k.toString());
        }
    ASSERT_TRUE(s.addLayer(0, 240, "砖", 1));
    s.host.boundary = [](BoundaryForm& form) {
        form.OnItemchangedCityList(0);
        return true;
    };
    ASSERT_TRUE(s.frame.runCommand(kCommandBoundaryConditions));
    for (const Case& c : cases) {
        QAction* a = s.frame.action(c.id);
        ASSERT_NE(a, nullptr) << c.id;
        EXPECT_EQ(a->shortcut(), c.key) << c.id;
        ScopedMessageRecorder messages;
        RecordingSurface listing;
        const int computedBefore = s.doc.field().fieldComputed;
        s.frame.updateCommandStates(); // as the window does when it is idle
        if (c.id != kCommandTemperature)
            s.host.commandSurface = &listing;
        QTest::keyClick(&s.frame, c.key[0].key(), c.key[0].keyboardModifiers());
        s.host.commandSurface = nullptr;
        // The run leaves a computed day behind; each check reports in a message or a listing.
        if (c.id == kCommandTemperature)
            EXPECT_TRUE(s.doc.field().fieldComputed == 1 && computedBefore == 0);
        else
            EXPECT_FALSE(messages.messages().empty() && listing.texts().empty()) << c.id;
    }
}

// The results pane beside the drawing keeps the last run's figures and each check's result,
// selectable; a later edit of the section keeps them, marked as the results before it.
TEST(MainFrameTest, TheResultsPaneShowsTheLastRunOfEachCheck) {
    UiSession s;
    s.state.SetDataDirectory(ZELVIN_BIN_DIR "/"); // the winter data
    ResultsDock* dock = s.frame.resultsDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    const auto shown = [&] { return dock->text()->toPlainText(); };
    EXPECT_TRUE(shown().contains(QStringLiteral("尚未计算")));
    ASSERT_TRUE(s.addLayer(0, 240, "砖", 1));
    s.host.boundary = [](BoundaryForm& form) {
        form.OnItemchangedCityList(0);
        return true;
    };
    ASSERT_TRUE(s.frame.runCommand(kCommandBoundaryConditions));
    ScopedMessageRecorder messages;
    ASSERT_TRUE(s.frame.runCommand(kCommandTemperature));
    ASSERT_TRUE(s.doc.lastRun.accepted);
    const RunResult& run = s.doc.lastRun;
    EXPECT_TRUE(shown().contains(QStringLiteral("K = %1 W/(m²·K)").arg(run.coefficientK, 0, 'f', 3)))
        << shown().toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("R0 = 1/K = %1").arg(1.0 / run.coefficientK, 0, 'f', 3)));
    EXPECT_TRUE(shown().contains(QStringLiteral("D = %1").arg(run.inertiaD, 0, 'f', 2)));
    EXPECT_TRUE(shown().contains(QStringLiteral("θi,max = %1 ℃").arg(run.verdict.theta, 0, 'f', 2)));
    EXPECT_TRUE(shown().contains(QString::fromStdString(run.verdict.text)));

    ASSERT_TRUE(s.frame.runCommand(kCommandWinterInsulation));
    ASSERT_TRUE(s.doc.lastWinterInsulation.has_value());
    EXPECT_TRUE(shown().contains(QString::fromStdString(s.doc.lastWinterInsulation->text)));
    EXPECT_EQ(QString::fromStdString(messages.messages().back()),
              QString::fromStdString(s.doc.lastWinterInsulation->text))
        << "the pane shows what the box said";
    EXPECT_FALSE(shown().contains(QStringLiteral("已改动")));
    // Selectable and copyable, not editable.
    EXPECT_TRUE(dock->text()->isReadOnly());
    EXPECT_TRUE(dock->text()->textInteractionFlags() & Qt::TextSelectableByMouse);

    // A section edit keeps the figures, marked; the hidden pane comes back from the view menu.
    ASSERT_TRUE(s.frame.layerTable()->editCell(0, LayerTableDock::kThickness, QStringLiteral("300")));
    EXPECT_EQ(shown().count(QStringLiteral("已改动")), 2) << shown().toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("K = %1").arg(run.coefficientK, 0, 'f', 3)));
    s.frame.action(CMainFrame::kViewResultsDock)->trigger();
    EXPECT_FALSE(dock->isVisible());
    s.frame.action(CMainFrame::kViewResultsDock)->trigger();
    EXPECT_TRUE(dock->isVisible());
}

// On a narrow window (a small screen, or 200 % scale: 800 logical pixels on a 1600 screen)
// the layer table takes at most half and scrolls; the drawing keeps the other half.
TEST(MainFrameTest, TheLayerTableLeavesTheDrawingHalfANarrowWindow) {
    UiSession s;
    ASSERT_TRUE(s.addLayer(0, 240, "砖", 1));
    const int wide = s.frame.layerTable()->width();
    s.frame.resize(800, 500);
    QTest::qWait(50);
    EXPECT_LE(s.frame.layerTable()->width(), 400 + 10);
    EXPECT_GE(s.view().width(), 800 / 2 - 40);
    s.frame.resize(1600, 900);
    QTest::qWait(50);
    EXPECT_LE(s.frame.layerTable()->width(), wide)
        << "widening the window gives the table no more than its columns";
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

TEST(MainFrameTest, NewGivesAnEmptyDocumentWithTheDefaultBoundaryAndTitle) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    ASSERT_GT(s.doc.field().layerSet.layerCount, 0);
    s.doc.field().outdoorAirHourly[4] = 31.5f; // a boundary of its own
    s.doc.field().cityIndex = 2;
    s.frame.action(CMainFrame::kFileNew)->trigger();
    EXPECT_TRUE(s.doc.pathName().empty());
    EXPECT_FALSE(s.doc.IsModified());
    EXPECT_EQ(s.frame.windowTitle(), QStringLiteral("无标题[*] - Zelvin"));
    EXPECT_EQ(s.doc.field().layerSet.layerCount, 0);
    ProcessState freshState;
    CZelvinDoc fresh(freshState);
    const DocumentSnapshot a = s.doc.Snapshot();
    const DocumentSnapshot b = fresh.Snapshot();
    EXPECT_TRUE(SameLayerSet(a.layerSet, b.layerSet));
    EXPECT_EQ(a.outdoorAirHourly, b.outdoorAirHourly);
    EXPECT_EQ(a.indoorAirHourly, b.indoorAirHourly);
    EXPECT_EQ(a.cityIndex, -1);
    EXPECT_EQ(a.outerCoefficient, 19.0f);
    EXPECT_EQ(s.doc.field().fieldComputed, 0);
    EXPECT_FALSE(s.enabled(kCommandModifyLayer));
    EXPECT_FALSE(s.enabled(kCommandTemperature));
}

TEST(MainFrameTest, NewAsksToSaveAModifiedDocumentAndCancelKeepsIt) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    const int layers = s.doc.field().layerSet.layerCount;
    ASSERT_TRUE(s.doc.DeleteLayer(0));
    WhenModalAppears([](QWidget* box) {
        QAbstractButton* cancel = ButtonWithText(box, QStringLiteral("取消"));
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    EXPECT_FALSE(s.frame.newDocument());
    EXPECT_EQ(s.doc.field().layerSet.layerCount, layers - 1);
    EXPECT_TRUE(s.doc.IsModified());
    EXPECT_FALSE(s.doc.pathName().empty());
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

// The menu-bar menu of that title, or null.
QMenu* MenuTitled(CMainFrame& frame, const QString& title) {
    for (QAction* m : frame.menuBar()->actions())
        if (m->text() == title)
            return m->menu();
    return nullptr;
}

TEST(MainFrameTest, AnAddedCommandIsOneRowAndOneHandlerAndAppearsInItsMenu) {
    int runs = 0;
    ASSERT_TRUE(CommandRegistry::Instance().Add(
        {.id = "test.added-command",
         .text = "测试命令",
         .prompt = "测试状态行\n测试提示",
         .enabled = [](const CZelvinDoc& doc) { return doc.field().layerSet.layerCount > 0; },
         .run = [&runs](CZelvinDoc&, Host&) { ++runs; },
         .menu = "计算分析",
         .menuPosition = 35,
         .separatorBefore = true,
         .toolbarPosition = 145}));
    struct Cleanup {
        ~Cleanup() { CommandRegistry::Instance().Remove("test.added-command"); }
    } cleanup;
    UiSession s;
    QAction* added = s.frame.action("test.added-command");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(), QStringLiteral("测试命令"));
    EXPECT_EQ(added->statusTip(), QStringLiteral("测试状态行"));
    EXPECT_EQ(added->toolTip(), QStringLiteral("测试提示"));
    // In the analysis menu between the K and D listing and the first chart, each after a line.
    QMenu* analysis = MenuTitled(s.frame, QStringLiteral("计算分析(&A)"));
    ASSERT_NE(analysis, nullptr);
    const QList<QAction*> items = analysis->actions();
    const qsizetype at = items.indexOf(added);
    ASSERT_GT(at, 1);
    EXPECT_TRUE(items[at - 1]->isSeparator());
    EXPECT_EQ(items[at - 2], s.frame.action(kCommandKAndD));
    EXPECT_TRUE(items[at + 1]->isSeparator());
    EXPECT_EQ(items[at + 2], s.frame.action(kCommandOutdoorSide));
    // On the toolbar between the K and D listing and the boundary conditions.
    const QList<QAction*> buttons = s.frame.toolBar()->actions();
    const qsizetype button = buttons.indexOf(added);
    ASSERT_GT(button, 0);
    EXPECT_EQ(buttons[button - 1], s.frame.action(kCommandKAndD));
    EXPECT_EQ(buttons[button + 1], s.frame.action(kCommandBoundaryConditions));

    // Its rule enables it and the menu item runs its handler.
    EXPECT_FALSE(added->isEnabled());
    added->trigger();
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    EXPECT_TRUE(added->isEnabled());
    added->trigger();
    EXPECT_EQ(runs, 1);
}

TEST(MainFrameTest, TheMenuBarAndTheFourierCommandsAfterTheCharts) {
    UiSession s;
    QStringList titles;
    for (QAction* m : s.frame.menuBar()->actions())
        titles << m->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"),
                                   QStringLiteral("查看(&V)"), QStringLiteral("墙体构造(&W)"),
                                   QStringLiteral("计算分析(&A)"), QStringLiteral("帮助(&H)")}));
    const QList<QAction*> items = MenuTitled(s.frame, QStringLiteral("计算分析(&A)"))->actions();
    const qsizetype twoWay = items.indexOf(s.frame.action(kCommandTwoWayWave));
    ASSERT_GE(twoWay, 0);
    ASSERT_GT(items.size(), twoWay + 4);
    EXPECT_EQ(items[twoWay + 2], s.frame.action(kCommandFourier));
    EXPECT_EQ(items[twoWay + 3], s.frame.action(kCommandApproximation));
    EXPECT_EQ(items[twoWay + 4], s.frame.action(kCommandSingleHarmonic));
    // The file menu keeps its separators and the place of the recent files.
    QStringList file;
    for (QAction* a : MenuTitled(s.frame, QStringLiteral("文件(&F)"))->actions()) {
        const QString id = a->data().toString();
        if (id.startsWith(QStringLiteral("file.recent.")))
            continue; // the files of earlier sessions
        file << (a->isSeparator() ? QStringLiteral("-") : id);
    }
    EXPECT_EQ(file.join(QLatin1Char(' ')),
              QStringLiteral(
                  "file.new file.open file.save file.save-as - file.project-info sheet.export sheet.print - "
                  "sheet.summer-check sheet.winter-check sheet.condensation-check sheet.bridges - file.print "
                  "file.print-preview "
                  "file.print-setup - file.recent - file.exit"));
    EXPECT_EQ(
        s.frame.action(CMainFrame::kEditUndo)->shortcuts(),
        (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
}

} // namespace
} // namespace zelvin
