#include "UiSession.h"

#include "document/forms/ProjectForm.h"
#include "document/sheet/ProjectFields.h"
#include "platform/Messages.h"
#include "ui/SheetWindowCommands.h"
#include "ui/dialogs/DialogLayout.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zelvin {
namespace {

using testing::ButtonWithText;
using testing::UiSession;
using testing::WhenModalAppears;

QString SamplePath() {
    return QStringLiteral(ZELVIN_BIN_DIR "/samples/brick-wall.zld");
}

QStringList FileMenuTexts(CMainFrame& frame) {
    QStringList texts;
    for (QAction* m : frame.menuBar()->actions())
        if (m->text() == QStringLiteral("文件(&F)"))
            for (QAction* a : m->menu()->actions())
                texts << a->text();
    return texts;
}

TEST(SheetCommandsTest, TheThreeCommandsSitInTheFileMenuAfterSaveAs) {
    UiSession s;
    const QStringList texts = FileMenuTexts(s.frame);
    const qsizetype saveAs = texts.indexOf(QStringLiteral("另存为(&A)..."));
    ASSERT_GE(saveAs, 0) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts.mid(saveAs + 1, 4),
              (QStringList{QString(), QStringLiteral("工程信息(&I)..."), QStringLiteral("导出计算书(&E)..."),
                           QStringLiteral("打印计算书(&K)...")}));
    // Without layers there is no sheet to export or print.
    EXPECT_TRUE(s.enabled(SheetWindowCommands::kProjectInfo));
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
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
    EXPECT_EQ(s.doc.companion()["sheet"]["checks"], (nlohmann::json{"winter", "condensation"}));
    s.frame.action(CMainFrame::kEditUndo)->trigger();
    s.frame.updateCommandStates();
    EXPECT_TRUE(summer->isChecked());
    EXPECT_FALSE(s.doc.companion().contains("sheet"));
}

TEST(SheetCommandsTest, TheProjectDialogStoresWhatIsTypedInTheDocument) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    WhenModalAppears([](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(ControlObjectName(ProjectForm::kNameBox));
        ASSERT_NE(name, nullptr);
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
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(odt.read(2) == "PK");

    ScopedMessageRecorder messages;
    EXPECT_FALSE(commands.exportTo(s.path("wall.txt")));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find(".odt"), std::string::npos);
    EXPECT_FALSE(QFile::exists(s.path("wall.txt")));
}

TEST(SheetCommandsTest, ThePrintedSheetHasItsPagesOnTheChosenPrinter) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(SamplePath()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(s.path("printed.pdf"));
    EXPECT_GE(s.frame.sheetCommands().printOn(printer), 2);
    EXPECT_GT(QFileInfo(s.path("printed.pdf")).size(), 10000);
}

} // namespace
} // namespace zelvin
