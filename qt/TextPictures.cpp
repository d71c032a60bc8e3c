#include "qt/TextPictures.h"

#include <QPaintDevice>

#include <utility>

namespace zelvin {

namespace {

// Puts `item` in a ring of at most `size` items: appended while there is room, else in place
// of the oldest.
template <class T> T& Keep(std::vector<T>& ring, std::size_t& next, std::size_t size, T item) {
    if (ring.size() < size) {
        ring.push_back(std::move(item));
        return ring.back();
    }
    T& slot = ring[next];
    slot = std::move(item);
    next = (next + 1) % size;
    return slot;
}

} // namespace

bool TextPictures::Usable(QPainter& painter, QImage::Format& format) {
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    format = static_cast<QImage*>(device)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return false;
    return painter.worldTransform().isIdentity() && painter.deviceTransform().isIdentity() &&
           !painter.hasClipping() && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Whether all the ink of the text, drawn with its baseline at the ascent, stays inside its box.
// The metrics' bounding rectangle covers at least every pixel the text covers; where it does
// not fit, the text is drawn in black on white with a margin, and the pixels around the box
// are looked at.
bool TextPictures::InkInBox(const QString& text, int width, const QFont& font, const QFontMetrics& metrics,
                            QImage::Format format, QPainter::RenderHints hints) {
    for (const Ink& ink : inks_)
        if (ink.text == text)
            return ink.inBox;
    const int height = metrics.height();
    const int ascent = metrics.ascent();
    bool inBox = false;
    if (width > 0 && height > 0) {
        const QRect box(0, -ascent, width, height);
        if (box.contains(metrics.boundingRect(text))) {
            inBox = true;
        } else {
            const int margin = height;
            QImage probe(width + 2 * margin, height + 2 * margin, format);
            if (!probe.isNull()) {
                probe.fill(Qt::white);
                {
                    QPainter p(&probe);
                    p.setRenderHints(hints);
                    p.setFont(font);
                    p.setPen(QPen(Qt::black));
                    p.drawText(QPoint(margin, margin + ascent), text);
                }
                const QRgb white = QColor(Qt::white).rgb();
                inBox = true;
                for (int y = 0; y < probe.height() && inBox; ++y) {
                    const QRgb* row = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
                    const bool rowInBox = y >= margin && y < margin + height;
                    for (int x = 0; x < probe.width(); ++x) {
                        if (rowInBox && x >= margin && x < margin + width)
                            continue;
                        if ((row[x] | 0xff000000u) != white) {
                            inBox = false;
                            break;
                        }
                    }
                }
            }
        }
    }
    Keep(inks_, nextInk_, kKept, Ink{text, inBox});
    return inBox;
}

TextPictures::Choice TextPictures::Find(const QString& text, int width, const QColor& colour,
                                        const QFont& font, const QFontMetrics& metrics, QImage::Format format,
                                        QPainter::RenderHints hints) {
    Choice choice;
    if (!InkInBox(text, width, font, metrics, format, hints))
        return choice;
    if (colour.rgba() == QColor(Qt::white).rgba()) {
        choice.way = Way::Box;
        return choice;
    }
    const QRgb rgb = colour.rgba();
    Picture* found = nullptr;
    for (Picture& p : pictures_)
        if (p.colour == rgb && p.format == format && p.text == text) {
            found = &p;
            break;
        }
    if (!found) {
        Keep(pictures_, nextPicture_, kKept, Picture{text, rgb, format, QImage()});
        return choice; // the first time: drawn
    }
    if (found->pixels.isNull()) {
        QImage pixels(width, metrics.height(), format);
        if (pixels.isNull())
            return choice;
        pixels.fill(Qt::white);
        QPainter p(&pixels);
        p.setRenderHints(hints);
        p.setFont(font);
        p.setPen(QPen(colour));
        p.drawText(QPoint(0, metrics.ascent()), text);
        p.end();
        found->pixels = std::move(pixels);
    }
    choice.way = Way::Copy;
    choice.picture = &found->pixels;
    return choice;
}

void TextPictures::Clear() {
    inks_.clear();
    nextInk_ = 0;
    pictures_.clear();
    nextPicture_ = 0;
}

} // namespace zelvin
