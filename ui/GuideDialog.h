#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace zelvin {

class GuideBrowser;

// 帮助 → 使用说明: the user guide (docs/guide/*.md, built into the program). The chapters, in the
// order the contents chapter (README.md) lists them, on the left; the chapter on the right with
// its pictures fitted to the pane; a find box that moves through the matches of every chapter.
// Links between chapters and to their headings are followed; links out of the guide are not.
class GuideDialog : public QDialog {
    Q_OBJECT
  public:
    explicit GuideDialog(QWidget* parent = nullptr);

    // Opens the guide of the window `from` is in (one per window, made when first asked for)
    // at `target` ("boundary.md" or "construction.md#构造层对话框") and brings it to the front.
    static GuideDialog* Open(QWidget* from, const QString& target);
    // F1 in `window` (and the 帮助 button of a dialog's button box) opens the guide at `target`.
    static void Attach(QWidget& window, const QString& target);

    // Shows a chapter, at a heading when the target names one; false when there is no such
    // chapter.
    bool showChapter(const QString& target);
    // The chapter shown ("boundary.md") and the chapters in their order.
    QString currentChapter() const;
    QStringList chapters() const { return chapters_; }
    // Selects the next (or previous) match of the find box's text, going on into the following
    // chapters and round to the first; false when no chapter has it.
    bool findNext(bool backward = false);

    QTextBrowser* browser() const;
    GuideBrowser* pane() const { return browser_; }
    QLineEdit* findBox() const { return find_; }
    QLabel* findStatus() const { return status_; }
    QListWidget* contents() const { return contents_; }

  private:
    void followLink(const QUrl& link);
    void markCurrentChapter();
    static QString ChapterText(const QString& chapter);

    GuideBrowser* browser_;
    QLineEdit* find_;
    QLabel* status_;
    QListWidget* contents_;
    QStringList chapters_;
};

} // namespace zelvin
