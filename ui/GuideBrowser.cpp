#include "ui/GuideBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace zelvin {

GuideBrowser::GuideBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("guideText"));
    setOpenLinks(false);
    setUndoRedoEnabled(false);
}

QString GuideBrowser::HeadingAnchor(const QString& heading) {
    QString anchor;
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            anchor += c;
        else if (c == QLatin1Char(' '))
            anchor += QLatin1Char('-');
    }
    return anchor;
}

QStringList GuideBrowser::anchors() const {
    QStringList names;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            names += it.fragment().charFormat().anchorNames();
    return names;
}

void GuideBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    QTextBrowser::doSetSource(name, type);
    nameHeadings();
    fittedFor_ = -1;
    fitPictures();
    if (name.hasFragment())
        scrollToAnchor(name.fragment(QUrl::FullyDecoded));
    else
        verticalScrollBar()->setValue(0);
    emit chapterShown();
}

// Markdown headings carry no names of their own: each gets the one its text gives, the first
// of two equal ones plain and the next with "-1", as the web view does.
void GuideBrowser::nameHeadings() {
    QHash<QString, int> used;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0 || b.text().trimmed().isEmpty())
            continue;
        QString anchor = HeadingAnchor(b.text());
        const int seen = used.value(anchor, 0);
        used[anchor] = seen + 1;
        if (seen > 0)
            anchor += QStringLiteral("-%1").arg(seen);
        QTextCursor cursor(b);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({anchor});
        cursor.mergeCharFormat(format);
    }
}

QImage GuideBrowser::original(const QUrl& name) {
    const QString key = name.toString();
    auto found = originals_.constFind(key);
    if (found != originals_.constEnd())
        return *found;
    QImage image;
    QString path =
        name.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + name.path() : name.toLocalFile();
    if (!path.isEmpty())
        image.load(path);
    originals_.insert(key, image);
    return image;
}

QVariant GuideBrowser::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource) {
        const QImage image = original(name.isRelative() ? source().resolved(name) : name);
        if (!image.isNull())
            return image;
    }
    return QTextBrowser::loadResource(type, name);
}

qreal GuideBrowser::pictureRoom() const {
    // The pane less the document's margins and a little for a list's indent.
    return std::max<qreal>(40, viewport()->width() - 2 * document()->documentMargin() - 4);
}

// A picture's width is set to the room there is (or its own width in screen pixels when that is
// smaller), and the document gets a copy scaled smoothly to that many screen pixels, so it is
// drawn one to one, never enlarged, however the screen is scaled.
void GuideBrowser::fitPictures() {
    const int room = static_cast<int>(std::floor(pictureRoom()));
    const qreal ratio = devicePixelRatioF();
    if (room == fittedFor_ && ratio == fittedRatio_)
        return;
    fittedFor_ = room;
    fittedRatio_ = ratio;
    QList<QPair<QTextCursor, QTextImageFormat>> pictures;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QUrl url = source().resolved(QUrl(format.name()));
            const QImage image = original(url);
            if (image.isNull())
                continue;
            // Never enlarged on the screen: at 200 % a picture is at most half its pixels wide.
            const qreal width = std::min<qreal>(image.width() / ratio, room);
            const qreal height = width * image.height() / image.width();
            QImage shown = image.scaled(QSize(qRound(width * ratio), qRound(height * ratio)),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            shown.setDevicePixelRatio(ratio);
            document()->addResource(QTextDocument::ImageResource, QUrl(format.name()), shown);
            format.setWidth(width);
            format.setHeight(height);
            QTextCursor cursor(document());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            pictures.append({cursor, format});
        }
    }
    for (auto& [cursor, format] : pictures)
        cursor.setCharFormat(format);
}

qreal GuideBrowser::widestPicture() const {
    qreal widest = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                widest = std::max(widest, f.width());
                if (QTextLayout* layout = b.layout(); layout && layout->lineCount() > 0)
                    widest = std::max(widest, layout->lineAt(0).naturalTextWidth());
            }
    return widest;
}

void GuideBrowser::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    fitPictures();
}

} // namespace zelvin
