// 帮助 → 使用说明: the guide built into the program, its chapters, pictures, links and search,
// and F1 in each dialog opening the chapter about it.
#include "ui/GuideDialog.h"

#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/data/ClimateDatabase.h"
#include "document/forms/BoundaryForm.h"
#include "document/forms/HarmonicForm.h"
#include "document/forms/LayerForm.h"
#include "document/forms/MaterialForm.h"
#include "document/forms/ProjectForm.h"
#include "document/forms/WinterForm.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/MaterialFiles.h"
#include "platform/Messages.h"
#include "ui/BridgeWindow.h"
#include "ui/CMainFrame.h"
#include "ui/CZelvinView.h"
#include "ui/GuideBrowser.h"
#include "ui/LayerTableDock.h"
#include "ui/SheetWindowCommands.h"
#include "ui/dialogs/BoundaryDialog.h"
#include "ui/dialogs/ConstructionPropertiesDialog.h"
#include "ui/dialogs/HarmonicDialog.h"
#include "ui/dialogs/LayerDialog.h"
#include "ui/dialogs/MaterialDialog.h"
#include "ui/dialogs/ProjectDialog.h"
#include "ui/dialogs/ProjectPropertiesDialog.h"
#include "ui/dialogs/SheetBridgesDialog.h"
#include "ui/dialogs/SizeDialog.h"
#include "ui/dialogs/WinterDialog.h"

#include "UiSession.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace zelvin::testing {
namespace {

// Opens the guide window and checks what it shows against the Markdown chapters held as resources
// under :/guide. The first tests compare the dialog's contents list, links and pictures with the
// raw chapter text, which the two helpers read past the dialog. The later ones press F1 in
// dialogs, the print preview and the main window, then look for a GuideDialog that is a direct
// child of that window. A GuideDialog has to be constructed before :/guide is read, because that
// registers the resources.
QStringList GuideSources() {
    GuideDialog guide; // registers the resources
    // QDir::Name compares case-sensitively, as QStringList::sort() does, so README.md comes before
    // the lower-case names in both lists and the contents test can compare them element by
    // element.
    return QDir(QStringLiteral(":/guide")).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
}

// Reads a chapter as UTF-8 text, past the dialog and its rendering. A chapter that cannot be
// opened gives an empty string, not a failure, and so has no lines or links to check. The
// resources must already be registered.
QString SourceOf(const QString& chapter) {
    QFile file(QStringLiteral(":/guide/") + chapter);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(GuideDialog, OpensAtItsContentsWithEveryChapterListed) {
    GuideDialog guide;
    EXPECT_EQ(guide.windowTitle(), QStringLiteral("使用说明"));
    EXPECT_EQ(guide.currentChapter(), QStringLiteral("README.md"));
    const QString text = guide.browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("目录"))) << text.left(200).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("](")) || text.contains(QStringLiteral("**")))
        << "markdown is rendered, not shown";
    // Every chapter the program carries is in the contents, the contents first.
    QStringList listed = guide.chapters();
    // The order is checked before the sort below, which loses it. `listed` is a copy, so
    // guide.chapters() keeps the order of the contents rows.
    EXPECT_EQ(listed.front(), QStringLiteral("README.md"));
    listed.sort();
    EXPECT_EQ(listed, GuideSources());
    // Rows and chapters correspond one to one, which lets the same index 3 pick the row and name
    // the chapter it must open.
    ASSERT_EQ(guide.contents()->count(), guide.chapters().size());
    guide.contents()->setCurrentRow(3);
    EXPECT_EQ(guide.currentChapter(), guide.chapters()[3]);
    // A chapter opened otherwise (a link, F1) is marked in the contents.
    ASSERT_TRUE(guide.showChapter(QStringLiteral("files.md")));
    // The opposite direction: showing a chapter has to move the list. Qt keeps the current item
    // and the selection apart, so both are checked.
    EXPECT_EQ(guide.contents()->currentRow(), guide.chapters().indexOf(QStringLiteral("files.md")));
    EXPECT_TRUE(guide.contents()->currentItem()->isSelected());
}

// No soft line break next to Chinese text: Markdown joins the two lines with a space, which
// shows as a stray gap inside a Chinese sentence. Each paragraph and list item is one line.
TEST(GuideDialog, NoChapterBreaksAChineseLineInsideAParagraph) {
    // A line that starts a list item, heading, table row, picture, quote or fence opens a new
    // block, so Markdown does not join it to the line above.
    static const QRegularExpression blockStart(QStringLiteral(R"(^\s*([-*+]\s|\d+\.\s|#|\||!\[|>|```))"));
    // The full-width punctuation is listed by hand because these marks are not in the Han script
    // that \p{Han} matches.
    static const QRegularExpression han(QStringLiteral(R"(\p{Han}|[，。、；：“”（）])"));
    for (const QString& chapter : GuideSources()) {
        const QStringList lines = SourceOf(chapter).split(QLatin1Char('\n'));
        bool fenced = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // The toggle looks at the previous line, so the state is right for line i: the line
            // after an opening fence is already inside, and the closing fence itself still counts
            // as inside.
            if (lines[i - 1].trimmed().startsWith(QLatin1String("```")))
                fenced = !fenced;
            const QString& before = lines[i - 1];
            const QString& line = lines[i];
            if (fenced || before.trimmed().isEmpty() || line.trimmed().isEmpty() ||
                blockStart.match(line).hasMatch())
                continue;
            // The two characters that would meet at the join; one Chinese character among them is
            // enough to fail. "热" followed by "K" gives "热K", which matches, while "n" followed by
            // "K" does not.
            const QString joint = before.right(1) + line.trimmed().left(1);
            EXPECT_FALSE(han.match(joint).hasMatch()) << chapter.toStdString() << ":" << i + 1
                                                      << " continues the line before: " << line.toStdString();
        }
    }
}

// Every link of every chapter leads to a chapter and heading that exist, and every picture to
// an image the program carries.
TEST(GuideDialog, EveryLinkAndPictureOfEveryChapterIsThere) {
    GuideDialog guide;
    // Group 1 is "!" for a picture and empty for a link; group 2 is the target up to the closing
    // bracket. For example, ![a](b.png) gives "!" and "b.png".
    static const QRegularExpression link(QStringLiteral(R"((!?)\[[^\]]*\]\(([^)\s]+)\))"));
    int links = 0, pictures = 0;
    for (const QString& chapter : guide.chapters()) {
        for (auto it = link.globalMatch(SourceOf(chapter)); it.hasNext();) {
            const auto match = it.next();
            // Targets are relative to the chapter they stand in. From window.md,
            // "construction.md#x" becomes qrc:/guide/construction.md#x, and a bare "#x" stays in
            // window.md.
            const QUrl target =
                QUrl(QStringLiteral("qrc:/guide/") + chapter).resolved(QUrl(match.captured(2)));
            const std::string where = chapter.toStdString() + ": " + match.captured(2).toStdString();
            if (!match.captured(1).isEmpty()) {
                ++pictures;
                // The path of the resolved URL starts with /guide/, so a colon in front makes it
                // the resource name that QImage can load.
                EXPECT_FALSE(QImage(QLatin1Char(':') + target.path()).isNull()) << where;
                continue;
            }
            ++links;
            // The chapter has to be shown first, because the anchors read below are those of the
            // pane's present text. Without it they would belong to another chapter.
            ASSERT_TRUE(guide.showChapter(target.fileName())) << where;
            if (target.hasFragment()) {
                EXPECT_TRUE(guide.pane()->anchors().contains(target.fragment(QUrl::FullyDecoded))) << where;
            }
        }
    }
    // If the pattern matched nothing, the loops would pass without checking a thing; the two
    // counts rule that out.
    EXPECT_GT(links, 0);
    EXPECT_GT(pictures, 0);
}

// The three headings pin the anchor rule: punctuation such as 、 is dropped, a space becomes a
// hyphen, Latin letters become lower case and a hyphen already there stays. Links between chapters
// depend on it, so a change here breaks their fragments.
TEST(GuideDialog, AHeadingIsNamedAsTheRepositoryViewNamesIt) {
    EXPECT_EQ(GuideBrowser::HeadingAnchor(QStringLiteral("插入、删除和移动")),
              QStringLiteral("插入删除和移动"));
    EXPECT_EQ(GuideBrowser::HeadingAnchor(QStringLiteral("K 值、D 值")), QStringLiteral("k-值d-值"));
    EXPECT_EQ(GuideBrowser::HeadingAnchor(QStringLiteral("命令行程序 zelvin-cli")),
              QStringLiteral("命令行程序-zelvin-cli"));
}

// A click on a link to another chapter's heading shows that chapter, scrolled to it.
TEST(GuideDialog, ALinkGoesToTheOtherChapterAndItsHeading) {
    GuideDialog guide;
    // The window gets a small fixed height and is shown so that the text is laid out with
    // something to scroll; otherwise the scroll bar could stay at 0 even at the right heading.
    guide.resize(900, 500);
    guide.show();
    ASSERT_TRUE(guide.showChapter(QStringLiteral("window.md")));
    emit guide.browser()->anchorClicked(QUrl(QStringLiteral("construction.md#撤消和重做")));
    EXPECT_EQ(guide.currentChapter(), QStringLiteral("construction.md"));
    EXPECT_GT(guide.browser()->verticalScrollBar()->value(), 0) << "scrolled down to the heading";
    // A link out of the guide is not followed.
    emit guide.browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    // README.md is also the name of the guide's own contents, so a handler that looked only at the
    // file name would leave construction.md, and the check below would fail.
    emit guide.browser()->anchorClicked(QUrl(QStringLiteral("../../README.md")));
    EXPECT_EQ(guide.currentChapter(), QStringLiteral("construction.md"));
}

// The find box selects a match, moves on to the next one, goes on into the next chapter that
// has the word and says when there is none.
TEST(GuideDialog, SearchFindsAWordAndMovesThroughItsMatches) {
    GuideDialog guide;
    guide.findBox()->setText(QStringLiteral("伴随文件"));
    ASSERT_TRUE(guide.findNext());
    const QString first = guide.currentChapter();
    const int at = guide.browser()->textCursor().selectionStart();
    EXPECT_EQ(guide.browser()->textCursor().selectedText(), QStringLiteral("伴随文件"));
    ASSERT_TRUE(guide.findNext());
    // The next match is either in another chapter or further down in the same one; staying on the
    // first match fails both.
    EXPECT_TRUE(guide.currentChapter() != first || guide.browser()->textCursor().selectionStart() > at);
    // The argument true searches backwards. One step forward and one back must land on the very
    // same match, across a chapter border too.
    ASSERT_TRUE(guide.findNext(true));
    EXPECT_EQ(guide.currentChapter(), first);
    EXPECT_EQ(guide.browser()->textCursor().selectionStart(), at);

    // A word only one later chapter has: found there from the contents.
    ASSERT_TRUE(guide.showChapter(QStringLiteral("README.md")));
    guide.findBox()->setText(QStringLiteral("蓝色 ×"));
    ASSERT_TRUE(guide.findNext());
    EXPECT_EQ(guide.currentChapter(), QStringLiteral("bridge.md"));
    EXPECT_TRUE(guide.findStatus()->text().contains(QStringLiteral("热桥计算")));

    guide.findBox()->setText(QStringLiteral("没有这个词的说明"));
    // With no match in any chapter the search has to end and return false instead of going round
    // for ever, and the status quotes the word.
    EXPECT_FALSE(guide.findNext());
    EXPECT_EQ(guide.findStatus()->text(), QStringLiteral("找不到“没有这个词的说明”"));
}

// A picture is never wider than the pane, at any width of the window and at 200 %.
TEST(GuideDialog, APictureIsNoWiderThanTheView) {
    GuideDialog guide;
    guide.show();
    ASSERT_TRUE(guide.showChapter(QStringLiteral("start.md")));
    // From wide to narrow, so a picture fitted to one width has to shrink again for the next.
    for (const int width : {1400, 700, 420}) {
        guide.resize(width, 600);
        // The resize must reach the viewport before the pictures are fitted, or they would be
        // measured against the old width.
        QCoreApplication::processEvents();
        guide.pane()->fitPictures();
        // Without a picture the width would be 0 and both upper bounds below would hold for
        // nothing.
        EXPECT_GT(guide.pane()->widestPicture(), 0) << width;
        EXPECT_LE(guide.pane()->widestPicture(), guide.pane()->pictureRoom()) << width;
        EXPECT_LE(guide.pane()->widestPicture(), guide.browser()->viewport()->width()) << width;
    }
}

// F1 in each dialog that has a chapter opens the guide there, over the dialog.
TEST(GuideDialog, F1InEachDialogOpensItsChapter) {
    UiSession s;
    // The data the thickness search checks with.
    for (const char* name : {"MaterialFactors.txt", "cities-winter.csv", "materials-vapour.csv",
                             "energy-limits-gb55015.csv", "energy-limits-gb50189.csv", "city-climate.csv"})
        QFile::copy(QStringLiteral(ZELVIN_BIN_DIR "/") + QLatin1String(name), s.path(name));
    ScopedMessageRecorder messages;
    ASSERT_TRUE(s.frame.openPath(QStringLiteral(ZELVIN_BIN_DIR "/samples/brick-wall.zld")));
    // The climate data, library and winter data are declared before the forms built from them, so
    // they are destroyed after those forms.
    auto climate = std::make_unique<ClimateDatabase>();
    ASSERT_TRUE(LoadClimateDatabase(ZELVIN_BIN_DIR "/Solar.bin", *climate).ok());
    auto library = std::make_unique<MaterialLibrary>();
    ASSERT_TRUE(LoadMaterialLibrary(ZELVIN_BIN_DIR "/Material.txt", *library).ok());
    WinterData winter;
    std::string error;
    ASSERT_TRUE(LoadWinterData(ZELVIN_BIN_DIR "/", winter, error)) << error;
    BoundaryForm boundary(*climate);
    MaterialForm material(s.state, *library);
    WinterForm winterForm(s.doc, winter);
    LayerForm layer;
    HarmonicForm harmonic;
    ProjectForm project;

    struct Case {
        const char* what;
        // A function rather than a ready widget, so each window is made only when its turn comes.
        // The lambdas capture by reference and must run while the session and forms above are
        // alive.
        std::function<QWidget*()> make;
        // Either a file alone or file#heading. "winter.md#冬季计算条件" is split at the # into the
        // chapter and the fragment to expect; for "boundary.md" only the chapter is compared.
        const char* chapter;
    };
    const Case cases[] = {
        {"boundary", [&] { return new BoundaryDialog(boundary); }, "boundary.md"},
        {"material", [&] { return new MaterialDialog(material); }, "materials.md"},
        {"layer", [&] { return new LayerDialog(layer); }, "construction.md#构造层对话框"},
        {"harmonic", [&] { return new HarmonicDialog(harmonic); }, "calculations.md#谐波分析"},
        {"project info", [&] { return new ProjectDialog(project); }, "sheet.md#工程信息"},
        {"winter", [&] { return new WinterDialog(winterForm); }, "winter.md#冬季计算条件"},
        {"project properties", [&] { return new ProjectPropertiesDialog(Project{}); }, "project.md#工程属性"},
        {"construction properties", [&] { return new ConstructionPropertiesDialog(ProjectConstruction{}); },
         "project.md#构造属性"},
        {"sheet bridges", [&] { return new SheetBridgesDialog({}, s.doc.pathName(), s.state); },
         "sheet.md#计算书热桥文件"},
        {"size",
         [&]() -> QWidget* {
             // The size dialog is made for the table's current layer, so a row has to be selected
             // first.
             s.frame.layerTable()->selectSlot(0);
             return s.frame.makeSizeDialog();
         },
         "calculations.md#求满足要求的最小厚度"},
        {"bridge",
         [&]() -> QWidget* {
             // This window is opened by its command and then found among the main window's
             // children. It belongs to the frame, unlike the dialogs made with new above.
             s.frame.action(CMainFrame::kBridgeWindow)->trigger();
             return s.frame.findChild<BridgeWindow*>();
         },
         "bridge.md"},
    };
    for (const Case& c : cases) {
        QWidget* window = c.make();
        ASSERT_NE(window, nullptr) << c.what;
        window->show();
        window->activateWindow();
        // Qt delivers a shortcut only in the active window, so F1 sent before the activation would
        // open nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << c.what;
        QTest::keyClick(window, Qt::Key_F1);
        // Only a direct child counts: the guide has to belong to this very window, not to one
        // nested deeper.
        auto* guide = window->findChild<GuideDialog*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(guide, nullptr) << c.what;
        EXPECT_TRUE(guide->isVisible()) << c.what;
        const QString target = QString::fromUtf8(c.chapter);
        EXPECT_EQ(guide->currentChapter(), target.section(QLatin1Char('#'), 0, 0)) << c.what;
        if (target.contains(QLatin1Char('#'))) {
            EXPECT_EQ(guide->browser()->source().fragment(QUrl::FullyDecoded),
                      target.section(QLatin1Char('#'), 1))
                << c.what;
        }
        // The 帮助 button, where the dialog has a button row, goes to the same place.
        for (auto* help : window->findChildren<QPushButton*>(QStringLiteral("guideButton"))) {
            // findChildren also descends into child windows, so a button that sits in another
            // top-level window is passed over.
            if (help->window() != window)
                continue;
            EXPECT_EQ(help->text(), QStringLiteral("帮助"));
            // The guide already stands at the expected chapter after F1. Moving it to the contents
            // first makes the click prove that the button brings it back.
            guide->showChapter(QStringLiteral("README.md"));
            help->click();
            EXPECT_EQ(guide->currentChapter(), target.section(QLatin1Char('#'), 0, 0)) << c.what;
        }
        guide->close();
        window->hide();
        // The bridge window stays with the frame that owns it; the other windows were made by this
        // loop's call and are deleted here.
        if (!qobject_cast<BridgeWindow*>(window))
            delete window;
    }
}

// The sheet's print preview is a window of its own: F1 there opens the section on printing.
TEST(GuideDialog, F1InTheSheetPreviewOpensItsSection) {
    UiSession s;
    ScopedMessageRecorder messages;
    ASSERT_TRUE(s.frame.openPath(QStringLiteral(ZELVIN_BIN_DIR "/samples/brick-wall.zld")));
    QString opened;
    bool seen = false;
    QTimer poll;
    poll.setInterval(50);
    // The print command does not return while the modal preview is open, so the checks run from
    // this timer inside the preview's own event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview || seen)
            return;
        // Set before the guide is opened, so a further tick of the timer does not repeat the work.
        seen = true;
        // The preview takes no keyboard focus on the offscreen platform: its F1 shortcut (the
        // one every dialog gets, pressed in the test above) is activated directly.
        for (QShortcut* key : preview->findChildren<QShortcut*>(QStringLiteral("guideKey"))) {
            if (key->key() != QKeySequence(Qt::Key_F1))
                continue;
            emit key->activated();
            if (auto* guide = preview->findChild<GuideDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
                opened = guide->currentChapter() + QLatin1Char('#') +
                         guide->browser()->source().fragment(QUrl::FullyDecoded);
                guide->close();
            }
        }
        // Ends the preview's modal loop; without it the trigger below would never return.
        preview->reject();
    });
    poll.start();
    s.frame.action(SheetWindowCommands::kPrintSheet)->trigger();
    poll.stop();
    // Tells a preview that never appeared from one whose F1 led to the wrong section.
    EXPECT_TRUE(seen);
    EXPECT_EQ(opened, QStringLiteral("sheet.md#导出和打印"));
}

// F1 in the main window opens the chapter of the pane that has the focus.
TEST(GuideDialog, F1InAPaneOfTheMainWindowOpensItsChapter) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(QStringLiteral(ZELVIN_BIN_DIR "/samples/brick-wall.zld")));
    s.frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.frame));
    // The layer table has a chapter of its own; with the focus in the view, F1 opens the contents
    // instead.
    const struct {
        QWidget* focus;
        const char* chapter;
    } cases[] = {{s.frame.layerTable()->table(), "construction.md"}, {s.frame.view(), "README.md"}};
    for (const auto& c : cases) {
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_F1);
        auto* guide = s.frame.findChild<GuideDialog*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(guide, nullptr) << c.chapter;
        EXPECT_EQ(guide->currentChapter(), QString::fromUtf8(c.chapter));
        guide->close();
        // The guide took the activation when it opened, so the main window has to be active again
        // before the next F1.
        s.frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s.frame));
    }
}

TEST(GuideDialog, IsOnTheHelpMenuBeforeTheAboutBoxAndOpensWithoutBlocking) {
    // Built in order of dependence: the frame uses the document and the document the state, so
    // they are destroyed the other way round.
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
    // indexOf gives -1 for an action that is not in the menu. The same value for the about box
    // would fail the comparison below, so both have to be there.
    ASSERT_GE(at, 0);
    EXPECT_LT(at, items.indexOf(frame.action(CMainFrame::kAppAbout)));
    // The guide is a window beside the main window, opened again where it was.
    guide->trigger();
    auto* shown = frame.findChild<GuideDialog*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    shown->showChapter(QStringLiteral("files.md"));
    shown->close();
    guide->trigger();
    // The second trigger reuses the closed window and makes no new one, so `shown` still points to
    // the live dialog.
    EXPECT_EQ(frame.findChildren<GuideDialog*>().size(), 1);
    // The guide was left at files.md, yet the command opens it at the contents: the window is
    // kept, the chapter is not.
    EXPECT_EQ(shown->currentChapter(), QStringLiteral("README.md"));
}

} // namespace
} // namespace zelvin::testing
