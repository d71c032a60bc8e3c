#pragma once
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstddef>
#include <vector>

namespace zelvin {

// Texts drawn on an image, kept as the pixels they gave. A run in the window draws the same
// few texts in the same colours every simulated hour, and its hour text once more in white to
// wipe it; laying out and blending glyphs costs far more than copying pixels. Every text is
// drawn over an opaque white box (its advance wide, a line high), so when all its ink falls
// inside the box, its pixels do not depend on what lay under the box: a copy of them is the
// same as drawing it again, and white ink on the white box is the white box alone. A text
// whose ink leaves the box is always drawn.
class TextPictures {
  public:
    enum class Way {
        Draw, // draw the text (box and glyphs)
        Copy, // copy `picture`
        Box   // the white box alone gives the same pixels
    };
    struct Choice {
        Way way = Way::Draw;
        const QImage* picture = nullptr;
    };

    // How to put down the text in the colour; `width` is its advance in the metrics. A picture
    // is made the second time a text comes in the same colour (a text that comes once is not
    // worth one).
    Choice Find(const QString& text, int width, const QColor& colour, const QFont& font,
                const QFontMetrics& metrics, QImage::Format format, QPainter::RenderHints hints);
    // Forgets everything (the font changed).
    void Clear();

    // Whether a painter's texts may be put down so: on an image of a 32-bit format, with no
    // transform, clip or opacity and the plain composition. Gives the image format.
    static bool Usable(QPainter& painter, QImage::Format& format);

  private:
    struct Ink {
        QString text;
        bool inBox = false;
    };
    struct Picture {
        QString text;
        QRgb colour = 0;
        QImage::Format format = QImage::Format_Invalid;
        QImage pixels; // null until the text comes a second time
    };
    bool InkInBox(const QString& text, int width, const QFont& font, const QFontMetrics& metrics,
                  QImage::Format format, QPainter::RenderHints hints);

    static constexpr std::size_t kKept = 16;
    std::vector<Ink> inks_;
    std::size_t nextInk_ = 0;
    std::vector<Picture> pictures_;
    std::size_t nextPicture_ = 0;
};

} // namespace zelvin
