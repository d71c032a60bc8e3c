#include "render/SheetFigureObject.h"

#include "document/sheet/CalculationSheet.h"
#include "qt/QPainterSurface.h"
#include "render/SheetFonts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zelvin {

SheetFigureObject::SheetFigureObject(const CalculationSheet& sheet, QSizeF body) : body_(body) {
    for (const SheetSection& s : sheet.sections)
        for (const SheetBlock& b : s.blocks)
            if (const auto* f = std::get_if<SheetFigure>(&b))
                figures_.push_back(f);
}

const SheetFigure* SheetFigureObject::figure(const QTextFormat& format) const {
    const int i = format.intProperty(kIndexProperty);
    return i >= 0 && i < static_cast<int>(figures_.size()) ? figures_[static_cast<std::size_t>(i)] : nullptr;
}

QSizeF SheetFigureObject::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
    const SheetFigure* f = figure(format);
    return f ? DisplaySize(*f, body_) : QSizeF(1, 1);
}

void SheetFigureObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                   const QTextFormat& format) {
    if (const SheetFigure* f = figure(format))
        Draw(*f, *painter, rect);
}

QSizeF SheetFigureObject::DisplaySize(const SheetFigure& figure, QSizeF body) {
    if (figure.sourceWidth <= 0 || figure.sourceHeight <= 0)
        return {1, 1};
    const double aspect = static_cast<double>(figure.sourceHeight) / figure.sourceWidth;
    double width = body.width();
    double height = width * aspect;
    const double maxHeight = body.height() * std::clamp(figure.maxHeightShare, 0.05, 1.0);
    if (height > maxHeight) {
        height = maxHeight;
        width = height / aspect;
    }
    return {width, height};
}

int SheetFigureObject::FontPixelSize(const SheetFigure& figure) {
    const int drawn = QPainterSurface::kDefaultFontPixelSize;
    if (figure.sourceWidth <= 0)
        return drawn;
    const double millimetresPerPixel =
        DisplaySize(figure, QSizeF(kBodyWidthMm, kBodyHeightMm)).width() / figure.sourceWidth;
    const double needed = kMinimumTextPoints * 25.4 / 72 / millimetresPerPixel;
    return std::clamp(static_cast<int>(std::ceil(needed - 1e-6)), drawn, 4 * drawn);
}

void SheetFigureObject::Draw(const SheetFigure& figure, QPainter& painter, const QRectF& target) {
    if (!figure.draw || figure.sourceWidth <= 0 || figure.sourceHeight <= 0)
        return;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    painter.scale(target.width() / figure.sourceWidth, target.height() / figure.sourceHeight);
    painter.translate(-figure.sourceLeft, -figure.sourceTop);
    {
        QPainterSurface surface(painter);
        QFont font = SheetFont(10);
        font.setPixelSize(FontPixelSize(figure));
        surface.setFont(font);
        figure.draw(surface);
    }
    painter.restore();
}

} // namespace zelvin
