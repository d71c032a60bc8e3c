#pragma once
#include <QHash>
#include <QImage>
#include <QTextBrowser>

namespace zelvin {

// The text pane of the guide: a chapter (Markdown from the program's resources) with its
// headings as link targets, named as the repository's web view names them (so one link works
// in both), and its pictures no wider than the pane, scaled smoothly to the screen's pixels and
// never enlarged, so they stay crisp at any scale.
class GuideBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit GuideBrowser(QWidget* parent = nullptr);

    // The link target of a heading: lower case, spaces as '-', punctuation left out.
    static QString HeadingAnchor(const QString& heading);
    // The anchors of the chapter shown.
    QStringList anchors() const;
    // Scales every picture to the pane's width (never larger than its own pixels on the screen).
    void fitPictures();
    // The widest picture as laid out, in logical pixels, and the width there is for one.
    qreal widestPicture() const;
    qreal pictureRoom() const;

  signals:
    // A chapter is shown, its headings named and its pictures fitted (also after 后退).
    void chapterShown();

  protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void nameHeadings();
    QImage original(const QUrl& name);

    QHash<QString, QImage> originals_;
    int fittedFor_ = -1;
    qreal fittedRatio_ = 0;
};

} // namespace zelvin
