/*
 * Drives the calculation sheet commands through a real main window: their place in the file menu,
 * the choice of checks, the project data, the bridge files, and export and printing. The choices
 * are kept in the document's companion JSON, so a test triggers an action, answers its dialog
 * where there is one, and then reads the companion. Edits there go through undo like other edits.
 * Dialog answers have to be armed before the action is triggered, because the trigger returns only
 * once the dialog has closed. Output is checked by the files it leaves in the session's scratch
 * folder.
 */
#include "UiSession.h"

#include "document/forms/ProjectForm.h"
#include "document/sheet/ProjectFields.h"
#include "document/sheet/SheetBridges.h"
#include "platform/Messages.h"
#include "ui/SheetWindowCommands.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/SheetBridgesDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

namespace zelvin {
namespace {

using testing::ButtonWithText;
using testing::UiSession;
using testing::WhenModalAppears;

// The sample is opened where it lies and not written to; the tests that need files beside the
// document work on a copy.
QString SamplePath() {
    return QStringLiteral(ZELVIN_BIN_DIR "/samples/brick-wall.zld");
}

// A separator is an action without text, so it appears in the result as an empty string and keeps
// its place in the order.
QStringList FileMenuTexts(CMainFrame& frame) {
    QStringList texts;
    for (QAction* m : frame.menuBar()->actions())
        if (m->text() == QStringLiteral("文件(&F)"))
            for (QAction* a : m->menu()->actions())
                texts << a->text();
    return texts;
}

TEST(SheetCommandsTest, TheSheetCommandsSitInTheFileMenuAfterSaveAs) {
    UiSession s;
    const QStringList texts = FileMenuTexts(s.frame);
    const qsizetype saveAs = texts.indexOf(QStringLiteral("另存为(&A)..."));
    ASSERT_GE(saveAs, 0) << texts.join(QLatin1Char('|')).toStdString();
    // Nine entries follow "save as": seven commands and two separators, the latter matched by the
    // empty strings.
    EXPECT_EQ(texts.mid(saveAs + 1, 9),
              (QStringList{QString(), QStringLiteral("工程信息(&I)..."), QStringLiteral("导出计算书(&E)..."),
                           QStringLiteral("打印计算书(&K)..."), QString(), QStringLiteral("计算书含隔热验算"),
                           QStringLiteral("计算书含冬季保温验算"), QStringLiteral("计算书含内部冷凝验算"),
                           QStringLiteral("计算书热桥文件(&B)...")}));
    // Without layers there is no sheet to export or print.
    EXPECT_TRUE(s.enabled(SheetWindowCommands::kProjectInfo));
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    // The states are refreshed explicitly, so the checks do not depend on when the window would do
    // it.
    s.frame.updateCommandStates();
    EXPECT_TRUE(s.enabled(SheetWindowCommands::kExportSheet));
    EXPECT_TRUE(s.enabled(SheetWindowCommands::kPrintSheet));
}

TEST(SheetCommandsTest, ATickAddsOrDropsACheckInTheCompanionAsOneUndoableEdit) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    s.frame.updateCommandStates();
    QAction* summer = s.frame.action(SheetWindowCommands::kSheetSummer);
    ASSERT_NE(summer, nullptr);
    EXPECT_TRUE(summer->isChecked()); // no city: every check
    summer->trigger();
    s.frame.updateCommandStates();
    EXPECT_FALSE(summer->isChecked());
    // Until now the companion had no list and all checks applied. Dropping one writes out those
    // that remain, so summer is absent and the other two are named.
    EXPECT_EQ(s.doc.companion()["sheet"]["checks"], (nlohmann::json{"winter", "condensation"}));
    s.frame.action(CMainFrame::kEditUndo)->trigger();
    s.frame.updateCommandStates();
    EXPECT_TRUE(summer->isChecked());
    // Undo takes the whole "sheet" entry away again instead of leaving a list of all three checks.
    EXPECT_FALSE(s.doc.companion().contains("sheet"));
}

TEST(SheetCommandsTest, TheProjectDialogStoresWhatIsTypedInTheDocument) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    WhenModalAppears([](QWidget* dialog) {
        // The line edit is found by the object name derived from its control; a temporary form is
        // enough, as just the control's identity is needed.
        auto* name = dialog->findChild<QLineEdit*>(ControlObjectName(ProjectForm().controls.name));
        ASSERT_NE(name, nullptr);
        // Key events are sent to the widget, so the text takes the same way as typing.
        QTest::keyClicks(name, QStringLiteral("Tower 3"));
        ButtonWithText(dialog, QStringLiteral("确定"))->click();
    });
    s.frame.action(SheetWindowCommands::kProjectInfo)->trigger();
    EXPECT_EQ(ProjectFields::From(s.doc.companion()).name, "Tower 3");
    EXPECT_TRUE(s.doc.IsModified());
}

TEST(SheetCommandsTest, ExportWritesThePdfOrTheOdtByTheNamesTypeAndRefusesAnyOther) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    SheetWindowCommands& commands = s.frame.sheetCommands();
    ASSERT_TRUE(commands.exportTo(s.path("wall.pdf")));
    ASSERT_TRUE(commands.exportTo(s.path("wall.odt")));
    QFile pdf(s.path("wall.pdf")), odt(s.path("wall.odt"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly) && odt.open(QIODevice::ReadOnly));
    // The first bytes tell the format whatever the file is called: a PDF starts with "%PDF-", and
    // an ODT is a zip archive, which starts with "PK".
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(odt.read(2) == "PK");

    // Recording starts after the two good exports, so the single message expected below belongs to
    // the refused one.
    ScopedMessageRecorder messages;
    EXPECT_FALSE(commands.exportTo(s.path("wall.txt")));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find(".odt"), std::string::npos);
    EXPECT_FALSE(QFile::exists(s.path("wall.txt")));
}

TEST(SheetCommandsTest, ThePrintedSheetHasItsPagesOnTheChosenPrinter) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    // With PDF output to a file the print path runs without a printer being installed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(s.path("printed.pdf"));
    // printOn returns the number of pages, and 0 when the sheet is refused.
    EXPECT_GE(s.frame.sheetCommands().printOn(printer), 2);
    EXPECT_GT(QFileInfo(s.path("printed.pdf")).size(), 10000);
}

const std::string kSlab = ZELVIN_SOURCE_DIR "/tests/cli/fixtures/slab-edge.zelvin-bridge.json";

// The document in the session's folder with a bridge file in a folder beside it.
void OpenWithABridgeBeside(UiSession& s) {
    // The folder lies inside the session's scratch folder, so bridge and document share a root and
    // the relative path between them is known.
    std::filesystem::create_directory(s.path("details").toStdString());
    std::filesystem::copy_file(kSlab, s.path("details/slab.zelvin-bridge.json").toStdString());
    std::filesystem::copy_file(SamplePath().toStdString(), s.path("wall.zld").toStdString());
    ASSERT_TRUE(s.frame.openPath(s.path("wall.zld")));
}

TEST(SheetCommandsTest, TheBridgeFilesChosenInTheWindowAreKeptRelativeToTheDocumentAsOneUndoableEdit) {
    UiSession s;
    OpenWithABridgeBeside(s);
    WhenModalAppears([&](QWidget* widget) {
        // The cast gives null for any other dialog. An ASSERT inside the lambda leaves just the
        // lambda, not the test.
        auto* dialog = qobject_cast<SheetBridgesDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        {
            // A file that does not read as a bridge file is refused with the reader's message.
            ScopedMessageRecorder messages;
            // The document itself serves as a readable file of the wrong kind.
            EXPECT_FALSE(dialog->addFile(s.path("wall.zld")));
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_NE(messages.messages()[0].find("wall.zld"), std::string::npos) << messages.messages()[0];
        }
        EXPECT_TRUE(dialog->addFile(s.path("details/slab.zelvin-bridge.json")));
        EXPECT_FALSE(dialog->addFile(s.path("details/slab.zelvin-bridge.json"))); // listed once
        EXPECT_EQ(dialog->list()->count(), 1);
        ButtonWithText(dialog, QStringLiteral("确定"))->click();
    });
    s.frame.action(SheetWindowCommands::kSheetBridges)->trigger();
    // The stored path starts at the document's folder: details/slab.zelvin-bridge.json beside
    // wall.zld loses the scratch folder's part, so document and details can be moved together.
    EXPECT_EQ(s.doc.companion()["sheet"]["bridges"], (nlohmann::json{"details/slab.zelvin-bridge.json"}));
    EXPECT_TRUE(s.doc.IsModified());

    // The exported sheet has the bridge section, naming the file.
    ASSERT_TRUE(s.frame.sheetCommands().exportTo(s.path("wall.pdf")));
    // The text check depends on pdftotext; where the shell does not find it, the successful export
    // is all that is verified.
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        const std::string pdf = s.path("wall.pdf").toStdString(), text = s.path("wall.txt").toStdString();
        ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
        QFile read(s.path("wall.txt"));
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        // Line breaks are removed because the sheet may wrap a long name: "slab.zelvin-" and
        // "bridge.json" on two lines would not be found otherwise.
        const QString words = QString::fromUtf8(read.readAll()).remove(QLatin1Char('\n'));
        EXPECT_TRUE(words.contains(QStringLiteral("热桥验算")));
        EXPECT_TRUE(words.contains(QStringLiteral("slab.zelvin-bridge.json")));
    }

    // Removing it in the dialog empties the list; undo brings it back.
    WhenModalAppears([](QWidget* widget) {
        auto* dialog = qobject_cast<SheetBridgesDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->list()->count(), 1);
        // removeCurrent acts on the current row, so one has to be selected first.
        dialog->list()->setCurrentRow(0);
        dialog->removeCurrent();
        ButtonWithText(dialog, QStringLiteral("确定"))->click();
    });
    s.frame.action(SheetWindowCommands::kSheetBridges)->trigger();
    // With its last bridge gone the "sheet" entry disappears as a whole; no empty list stays
    // behind.
    EXPECT_FALSE(s.doc.companion().contains("sheet"));
    s.frame.action(CMainFrame::kEditUndo)->trigger();
    EXPECT_EQ(s.doc.companion()["sheet"]["bridges"], (nlohmann::json{"details/slab.zelvin-bridge.json"}));
}

TEST(SheetCommandsTest, ABridgeFileThatCannotBeReadRefusesTheSheetNamingIt) {
    UiSession s;
    OpenWithABridgeBeside(s);
    // The entries are written directly, without the dialog and its reading of the file, so that a
    // file that does not exist can be listed. The first one is good, which shows that a single
    // unreadable file is enough to refuse the sheet.
    ASSERT_TRUE(
        SetSheetBridgeEntries(s.doc, {"details/slab.zelvin-bridge.json", "details/gone.zelvin-bridge.json"}));
    ScopedMessageRecorder messages;
    EXPECT_FALSE(s.frame.sheetCommands().exportTo(s.path("wall.pdf")));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("gone.zelvin-bridge.json"), std::string::npos)
        << messages.messages()[0];
    // The refusal comes before any output, so no partial PDF is left.
    EXPECT_FALSE(QFile::exists(s.path("wall.pdf")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(s.path("printed.pdf"));
    EXPECT_EQ(s.frame.sheetCommands().printOn(printer), 0);
}

} // namespace
} // namespace zelvin
