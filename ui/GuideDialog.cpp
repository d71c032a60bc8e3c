/*
 * Shows the Markdown chapters built into the program beside a list of their titles and below a
 * find bar. The constructor scans the contents chapter for links, and the resulting list decides
 * what can be shown. List rows, links to other chapters and search hits elsewhere go through
 * showChapter, which sets the browser's source; the browser's signal then moves the mark in the
 * list. The current chapter is read back from that source rather than stored. Open finds or makes
 * the guide of a window, and Attach ties F1 and a help button to it.
 */
#include "ui/GuideDialog.h"

#include "ui/GuideBrowser.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this wrapper at file scope. The
// constructor calls it before reading a chapter, since resources linked in from a static library
// are not registered by themselves.
static void RegisterGuideResources() {
    Q_INIT_RESOURCE(guide);
}

namespace zelvin {

namespace {

const QString kGuideFolder = QStringLiteral("qrc:/guide/");
const QString kContents = QStringLiteral("README.md");

// A chapter that cannot be opened gives an empty string and no error: its title then falls back to
// the file name, and an unreadable contents chapter leaves a guide of one entry.
QString ChapterSource(const QString& chapter) {
    QFile file(QStringLiteral(":/guide/") + chapter);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A chapter's title: its first heading.
QString ChapterTitle(const QString& chapter) {
    // A "## " line does not match, because its second character is not a space. Trimming also
    // drops the carriage return that splitting a CRLF file leaves.
    for (const QString& line : ChapterSource(chapter).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("# ")))
            return line.mid(2).trimmed();
    return chapter;
}

// The chapters in the order the contents chapter links them, the contents first.
QStringList ChapterOrder() {
    QStringList order{kContents};
    // Captures the bare file name and drops a heading: "](boundary.md#x)" gives "boundary.md". A
    // target with a slash or a colon does not match, so web links and paths into folders stay out
    // of the order.
    static const QRegularExpression link(QStringLiteral(R"(\]\(([A-Za-z0-9_-]+\.md)(#[^)]*)?\))"));
    for (auto it = link.globalMatch(ChapterSource(kContents)); it.hasNext();) {
        const QString chapter = it.next().captured(1);
        // A chapter linked several times keeps the place of its first link; a link back to the
        // contents adds nothing.
        if (!order.contains(chapter))
            order.append(chapter);
    }
    return order;
}

} // namespace

GuideDialog::GuideDialog(QWidget* parent)
    : QDialog(parent), browser_(new GuideBrowser(this)), find_(new QLineEdit(this)),
      status_(new QLabel(this)), contents_(new QListWidget(this)) {
    RegisterGuideResources();
    setObjectName(QStringLiteral("guideDialog"));
    setWindowTitle(QStringLiteral("使用说明"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    // Has to follow the resource registration and come before the list is filled; showChapter
    // refuses whatever is missing from this list.
    chapters_ = ChapterOrder();

    contents_->setObjectName(QStringLiteral("guideContents"));
    for (const QString& chapter : chapters_) {
        auto* item = new QListWidgetItem(ChapterTitle(chapter), contents_);
        // The file name travels with the row, so the handlers need neither the title, which may
        // repeat, nor the row number.
        item->setData(Qt::UserRole, chapter);
        item->setToolTip(item->text());
    }
    // A click on the row that is already current changes no current item, so it needs this
    // connection of its own to show that chapter again.
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showChapter(item->data(Qt::UserRole).toString()); });
    connect(contents_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // Serves moves by keyboard. The item is null when the list has no current row, and a row
        // whose chapter is already shown is not loaded again.
        if (item && item->data(Qt::UserRole).toString() != currentChapter())
            showChapter(item->data(Qt::UserRole).toString());
    });

    connect(browser_, &QTextBrowser::anchorClicked, this, &GuideDialog::followLink);
    connect(browser_, &GuideBrowser::chapterShown, this, &GuideDialog::markCurrentChapter);

    auto* back = new QPushButton(QStringLiteral("后退"), this);
    back->setObjectName(QStringLiteral("guideBack"));
    back->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);

    find_->setObjectName(QStringLiteral("guideFind"));
    find_->setPlaceholderText(QStringLiteral("查找（Enter：下一处）"));
    find_->setClearButtonEnabled(true);
    // returnPressed carries no modifiers, so Shift is read from the application; with it held,
    // Enter searches backward.
    connect(find_, &QLineEdit::returnPressed, this,
            [this] { findNext(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    // textEdited fires for the user's typing, not for setText, and removes a message that belonged
    // to the previous search text.
    connect(find_, &QLineEdit::textEdited, status_, &QLabel::clear);
    auto* previous = new QPushButton(QStringLiteral("上一处"), this);
    previous->setObjectName(QStringLiteral("guideFindPrevious"));
    previous->setAutoDefault(false);
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });
    auto* next = new QPushButton(QStringLiteral("下一处"), this);
    next->setObjectName(QStringLiteral("guideFindNext"));
    next->setAutoDefault(false);
    connect(next, &QPushButton::clicked, this, [this] { findNext(false); });
    status_->setObjectName(QStringLiteral("guideFindStatus"));
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        find_->setFocus();
        find_->selectAll();
    });
    auto* nextKey = new QShortcut(QKeySequence::FindNext, this);
    connect(nextKey, &QShortcut::activated, this, [this] { findNext(false); });
    auto* previousKey = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previousKey, &QShortcut::activated, this, [this] { findNext(true); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addSpacing(12);
    bar->addWidget(find_, 1);
    bar->addWidget(previous);
    bar->addWidget(next);
    bar->addWidget(status_, 1);

    auto* split = new QSplitter(this);
    split->addWidget(contents_);
    split->addWidget(browser_);
    // Extra width goes to the chapter pane when the dialog grows; the list keeps its own.
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    contents_->setMinimumWidth(120);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);

    // As large as the guide reads well, but never larger than the screen.
    QSize size(1000, 720);
    // Nine tenths of the available area is the cap, on each side separately: 1366×768 gives
    // 1229×691, so the dialog becomes 1000×691.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
    split->setSizes({220, size.width() - 220});
    // Comes last, when the list is filled and the browser's signals are connected, so that the
    // first chapter is marked like any later one.
    showChapter(kContents);
}

QTextBrowser* GuideDialog::browser() const {
    return browser_;
}

// Splits the target at its first '#': "construction.md#构造层对话框" becomes the chapter
// "construction.md" and a heading. An unknown chapter leaves the browser as it was. True means
// that the name is in the list; whether the heading exists is not checked.
bool GuideDialog::showChapter(const QString& target) {
    const qsizetype hash = target.indexOf(QLatin1Char('#'));
    const QString chapter = hash < 0 ? target : target.left(hash);
    if (!chapters_.contains(chapter))
        return false;
    QUrl url(kGuideFolder + chapter);
    if (hash >= 0)
        url.setFragment(target.mid(hash + 1));
    browser_->setSource(url, QTextDocument::MarkdownResource);
    return true;
}

// Taken from the source's file name, which excludes the heading, so it is also right after a step
// back in the browser's history.
QString GuideDialog::currentChapter() const {
    return browser_->source().fileName();
}

void GuideDialog::markCurrentChapter() {
    const QString chapter = currentChapter();
    for (int i = 0; i < contents_->count(); ++i)
        if (contents_->item(i)->data(Qt::UserRole).toString() == chapter && contents_->currentRow() != i) {
            // The list follows the browser here; with its signals blocked, moving the row cannot
            // ask for a chapter in turn.
            const QSignalBlocker quiet(contents_);
            contents_->setCurrentRow(i);
        }
}

// A link inside the guide goes to its chapter (and heading); one that leaves the guide is not
// followed.
void GuideDialog::followLink(const QUrl& link) {
    // A link such as "#heading" has no path and stays in the chapter shown, so it scrolls without
    // setting a new source.
    if (link.isRelative() && link.path().isEmpty()) {
        browser_->scrollToAnchor(link.fragment(QUrl::FullyDecoded));
        return;
    }
    // Resolved against the current chapter: from "qrc:/guide/README.md", the link "boundary.md#x"
    // becomes "qrc:/guide/boundary.md#x".
    const QUrl target = browser_->source().resolved(link);
    if (target.scheme() != QLatin1String("qrc") || !target.path().startsWith(QLatin1String("/guide/")))
        return;
    QString chapter = target.fileName();
    // Decoded, because a Chinese heading may arrive percent-encoded while showChapter takes plain
    // text.
    if (target.hasFragment())
        chapter += QLatin1Char('#') + target.fragment(QUrl::FullyDecoded);
    showChapter(chapter);
}

// The text a chapter shows (its Markdown rendered), for finding which chapter has a word.
QString GuideDialog::ChapterText(const QString& chapter) {
    // Shared by every guide dialog and kept until the program ends, so each chapter is rendered
    // once for searching. Plain text keeps link targets and markup from counting as matches.
    static QHash<QString, QString> texts;
    auto found = texts.constFind(chapter);
    if (found != texts.constEnd())
        return *found;
    QTextDocument document;
    document.setMarkdown(ChapterSource(chapter));
    return *texts.insert(chapter, document.toPlainText());
}

// Searches the shown document from its cursor first, then the other chapters in order, and last
// the starting chapter again from its far end. Blank search text returns false and leaves the
// status as it is.
bool GuideDialog::findNext(bool backward) {
    const QString text = find_->text().trimmed();
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (browser_->find(text, flags)) {
        status_->setText(QString());
        return true;
    }
    // On into the next chapter that has it, round to the chapter shown.
    const qsizetype count = chapters_.size();
    const qsizetype at = std::max<qsizetype>(0, chapters_.indexOf(currentChapter()));
    // With four chapters and the second shown (at = 1), forward visits 2, 3, 0, 1 and backward 0,
    // 3, 2, 1. The last step is the starting chapter itself, which catches matches on the other
    // side of the cursor.
    for (qsizetype step = 1; step <= count; ++step) {
        const QString& chapter = chapters_[(at + (backward ? count - step : step)) % count];
        // Passes over a chapter without loading it into the browser. Case is ignored because the
        // browser's find, without a case flag, ignores it too.
        if (!ChapterText(chapter).contains(text, Qt::CaseInsensitive))
            continue;
        if (chapter != currentChapter())
            showChapter(chapter);
        // The search starts from the cursor, so it is put at the start of the chapter, or at its
        // end when going backward.
        QTextCursor cursor(browser_->document());
        if (backward)
            cursor.movePosition(QTextCursor::End);
        browser_->setTextCursor(cursor);
        if (browser_->find(text, flags)) {
            status_->setText(chapter == chapters_[at]
                                 ? QStringLiteral("已从头查找")
                                 : QStringLiteral("在“%1”中").arg(ChapterTitle(chapter)));
            return true;
        }
    }
    status_->setText(QStringLiteral("找不到“%1”").arg(text));
    return false;
}

GuideDialog* GuideDialog::Open(QWidget* from, const QString& target) {
    // The pointer clears itself when that dialog is deleted, so a later call makes a new one.
    static QPointer<GuideDialog> alone; // the guide of no window
    QWidget* window = from ? from->window() : nullptr;
    // Asked from within the guide itself, this reuses it instead of opening a guide on the guide.
    auto* guide = qobject_cast<GuideDialog*>(window);
    if (!guide)
        guide =
            window ? window->findChild<GuideDialog*>(QString(), Qt::FindDirectChildrenOnly) : alone.data();
    if (!guide) {
        // The window becomes the parent: it owns the guide, and the child lookup above finds it
        // again next time.
        guide = new GuideDialog(window);
        if (!window)
            alone = guide;
    }
    // An unknown target still opens the guide, at its contents.
    if (!guide->showChapter(target))
        guide->showChapter(kContents);
    guide->show();
    guide->raise();
    guide->activateWindow();
    return guide;
}

// Call it once the window's button box exists, because the box is looked up here and a later one
// gets no help button. A window that is not a dialog gets the F1 key alone.
void GuideDialog::Attach(QWidget& window, const QString& target) {
    window.setProperty("guideChapter", target);
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setObjectName(QStringLiteral("guideKey"));
    QWidget* shown = &window;
    // The window is also the connection's context, so the captured pointer is not used after the
    // window is gone.
    connect(key, &QShortcut::activated, shown, [shown, target] { Open(shown, target); });
    auto* box = qobject_cast<QDialog*>(&window) ? window.findChild<QDialogButtonBox*>() : nullptr;
    if (box) {
        QPushButton* help = box->addButton(QDialogButtonBox::Help);
        help->setText(QStringLiteral("帮助"));
        help->setObjectName(QStringLiteral("guideButton"));
        // Otherwise the help button could become the dialog's default and Enter would open the
        // guide.
        help->setAutoDefault(false);
        connect(help, &QPushButton::clicked, shown, [shown, target] { Open(shown, target); });
    }
}

} // namespace zelvin
