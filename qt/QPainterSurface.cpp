#include "qt/QPainterSurface.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QVector>

#include <algorithm>
#include <utility>
#include <vector>

namespace zelvin {

QColor ToQColor(Colour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

namespace {

Qt::BrushStyle QtHatch(HatchStyle hatch) {
    // Qt's diagonal patterns are named as the drawing interface names its hatches:
    // FDiagPattern runs from top left to bottom right.
    switch (hatch) {
    case HatchStyle::Horizontal:
        return Qt::HorPattern;
    case HatchStyle::Vertical:
        return Qt::VerPattern;
    case HatchStyle::ForwardDiagonal:
        return Qt::FDiagPattern;
    case HatchStyle::BackwardDiagonal:
        return Qt::BDiagPattern;
    case HatchStyle::Cross:
        return Qt::CrossPattern;
    case HatchStyle::DiagonalCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::HorPattern;
}

// Dash patterns of the styled one-pixel pens, in pixels (on, off, ...).
QVector<qreal> DashPattern(PenStyle style) {
    switch (style) {
    case PenStyle::Dash:
        return {18, 6};
    case PenStyle::Dot:
        return {3, 3};
    case PenStyle::DashDot:
        return {9, 6, 3, 6};
    case PenStyle::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

bool IsStyled(PenStyle style) {
    return style == PenStyle::Dash || style == PenStyle::Dot || style == PenStyle::DashDot ||
           style == PenStyle::DashDotDot;
}

} // namespace

QFont QPainterSurface::DefaultFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kDefaultFontPixelSize);
    return font;
}

QPainterSurface::QPainterSurface(QPaintDevice* device)
    : ownPainter_(device ? std::make_unique<QPainter>(device) : std::make_unique<QPainter>()),
      painter_(ownPainter_.get()), font_(DefaultFont()) {
    prepare();
}

QPainterSurface::QPainterSurface(QPainter& painter) : painter_(&painter), font_(DefaultFont()) {
    painter_->save();
    prepare();
}

QPainterSurface::~QPainterSurface() {
    if (ownPainter_) {
        if (ownPainter_->isActive())
            ownPainter_->end();
    } else {
        painter_->restore();
    }
}

void QPainterSurface::setFont(const QFont& font) {
    font_ = font;
    textPictures_.Clear();
    if (painter_->isActive())
        painter_->setFont(font_);
}

bool QPainterSurface::isActive() const {
    return painter_->isActive();
}

void QPainterSurface::prepare() {
    if (!painter_->isActive())
        return;
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setBackgroundMode(Qt::TransparentMode);
    painter_->setBrushOrigin(0, 0);
    painter_->setFont(font_);
}

Pen QPainterSurface::SelectObject(const Pen& pen) {
    return std::exchange(pen_, pen);
}

Brush QPainterSurface::SelectObject(const Brush& brush) {
    return std::exchange(brush_, brush);
}

RasterOp QPainterSurface::SetROP2(RasterOp op) {
    return std::exchange(rop_, op);
}

Colour QPainterSurface::SetTextColor(Colour colour) {
    return std::exchange(textColour_, colour);
}

QColor QPainterSurface::penColour() const {
    return rop_ == RasterOp::White ? QColor(Qt::white) : ToQColor(pen_.colour);
}

bool QPainterSurface::penVisible() const {
    return pen_.style != PenStyle::Null;
}

void QPainterSurface::applyPen(Qt::PenCapStyle cap) {
    // Lines come by the thousand with the same pen: the QPen is made again only when the
    // selection changed, and handed to the painter only when it holds another one.
    const QColor colour = penColour();
    if (!penCacheValid_ || cachedFor_ != pen_ || cachedCap_ != cap || cachedColour_ != colour) {
        const int width = std::max(1, pen_.width);
        QPen pen(colour);
        pen.setWidth(width);
        pen.setCapStyle(cap);
        pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
        // Styled pens are one pixel wide; a wider pen of those styles draws solid.
        if (width == 1 && IsStyled(pen_.style))
            pen.setDashPattern(DashPattern(pen_.style));
        cachedPen_ = pen;
        cachedFor_ = pen_;
        cachedCap_ = cap;
        cachedColour_ = colour;
        penCacheValid_ = true;
    }
    if (painter_->pen() != cachedPen_)
        painter_->setPen(cachedPen_);
    if (painter_->brush().style() != Qt::NoBrush)
        painter_->setBrush(Qt::NoBrush);
}

void QPainterSurface::fillArea(int left, int top, int right, int bottom) {
    if (right < left || bottom < top || brush_.kind == Brush::Kind::Null)
        return;
    const QRect area(QPoint(left, top), QPoint(right, bottom));
    if (rop_ == RasterOp::White) {
        painter_->fillRect(area, Qt::white);
        return;
    }
    if (brush_.kind == Brush::Kind::Solid) {
        painter_->fillRect(area, ToQColor(brush_.colour));
        return;
    }
    // Hatch lines over an opaque white background.
    painter_->fillRect(area, Qt::white);
    painter_->fillRect(area, QBrush(ToQColor(brush_.colour), QtHatch(brush_.hatch)));
}

void QPainterSurface::Rectangle(int left, int top, int right, int bottom) {
    if (!painter_->isActive())
        return;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1)
        return;
    // The figure covers columns left .. right-1 and rows top .. bottom-1.
    const int r = right - 1;
    const int b = bottom - 1;
    if (!penVisible()) {
        // Without an outline the figure is one pixel smaller in width and height.
        fillArea(left, top, r - 1, b - 1);
        return;
    }
    const int width = std::max(1, pen_.width);
    fillArea(left + 1, top + 1, r - 1, b - 1);

    if (width == 1 && IsStyled(pen_.style)) {
        applyPen(Qt::SquareCap);
        if (r > left && b > top)
            painter_->drawRect(QRect(left, top, r - left, b - top));
        else
            painter_->drawLine(left, top, r, b);
        return;
    }
    // The outline is a band of pixels: one pixel for thin pens, inside the figure for
    // inside-frame pens, centred on the one-pixel outline for other wide pens (wide pens of
    // the dashed styles draw solid).
    int outer = 0;
    if (pen_.style != PenStyle::InsideFrame)
        outer = (width - 1) / 2;
    const int l0 = left - outer, t0 = top - outer, r0 = r + outer, b0 = b + outer;
    const QColor colour = penColour();
    auto band = [&](int x1, int y1, int x2, int y2) {
        x1 = std::max(x1, l0);
        y1 = std::max(y1, t0);
        x2 = std::min(x2, r0);
        y2 = std::min(y2, b0);
        if (x2 >= x1 && y2 >= y1)
            painter_->fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), colour);
    };
    band(l0, t0, r0, t0 + width - 1);
    band(l0, b0 - width + 1, r0, b0);
    band(l0, t0, l0 + width - 1, b0);
    band(r0 - width + 1, t0, r0, b0);
}

void QPainterSurface::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void QPainterSurface::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (painter_->isActive() && penVisible() && to != position_) {
        // A flat cap leaves out the end point of a one-pixel line; wider pens get round ends.
        applyPen(std::max(1, pen_.width) == 1 ? Qt::FlatCap : Qt::RoundCap);
        painter_->drawLine(position_, to);
    }
    position_ = to;
}

void QPainterSurface::Polyline(std::span<const PixelPoint> points) {
    if (points.empty())
        return;
    if (!painter_->isActive() || !penVisible() || std::max(1, pen_.width) != 1 || IsStyled(pen_.style)) {
        DrawingSurface::Polyline(points);
        return;
    }
    // The lines go to the painter in two calls with the pen set once: every other line in
    // each, so that no line of a call starts where the one before it ended. Each line then
    // keeps its own ends, as LineTo draws them (a polyline, or joined lines in one call, set
    // other pixels at sharp turns); being one colour, the order they land in does not matter.
    // A line to the current position draws nothing.
    std::vector<QLine> lines[2];
    lines[0].reserve(points.size() / 2 + 1);
    lines[1].reserve(points.size() / 2 + 1);
    QPoint from(points[0].x, points[0].y);
    std::size_t drawn = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint to(points[i].x, points[i].y);
        if (to != from)
            lines[drawn++ % 2].emplace_back(from, to);
        from = to;
    }
    applyPen(Qt::FlatCap);
    for (const std::vector<QLine>& set : lines)
        if (!set.empty())
            painter_->drawLines(set.data(), static_cast<int>(set.size()));
    position_ = from;
}

void QPainterSurface::TextOut(int x, int y, std::string_view utf8) {
    if (!painter_->isActive() || utf8.empty())
        return;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    painter_->setFont(font_);
    const QFontMetrics metrics = painter_->fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const QColor colour = ToQColor(textColour_);
    QImage::Format format = QImage::Format_Invalid;
    if (textPicturesOn_ && TextPictures::Usable(*painter_, format)) {
        const TextPictures::Choice choice =
            textPictures_.Find(text, width, colour, font_, metrics, format, painter_->renderHints());
        if (choice.way == TextPictures::Way::Copy) {
            painter_->drawImage(QPoint(x, y), *choice.picture);
            return;
        }
        if (choice.way == TextPictures::Way::Box) {
            painter_->fillRect(QRect(x, y, width, metrics.height()), Qt::white);
            return;
        }
    }
    painter_->fillRect(QRect(x, y, width, metrics.height()), Qt::white);
    painter_->setPen(QPen(colour));
    painter_->drawText(QPoint(x, y + metrics.ascent()), text);
}

void QPainterSurface::Present() {
    if (present_)
        present_();
}

} // namespace zelvin
