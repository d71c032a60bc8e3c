#include "render/SheetPages.h"

#include "document/sheet/CalculationSheet.h"
#include "render/SheetFigureObject.h"
#include "render/SheetFonts.h"
#include "render/SheetTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

namespace zelvin {

namespace {

// Page geometry, millimetres.
constexpr double kMarginLeft = 25, kMarginRight = 20, kMarginTop = 25, kMarginBottom = 22;
constexpr double kHeaderBaseline = 15, kFooterBaseline = 12; // from the top / bottom edge
constexpr double kLineSpacingMargin = 2.5;                   // more than a line's spacing
static_assert(210 - kMarginLeft - kMarginRight == SheetFigureObject::kBodyWidthMm &&
              297 - kMarginTop - kMarginBottom == SheetFigureObject::kBodyHeightMm);

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

int PaintSheetPages(const CalculationSheet& sheet, QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const double dpi = device.logicalDpiY();
    auto mm = [dpi](double v) { return v * dpi / 25.4; };
    const QRectF page(0, 0, device.width(), device.height());
    const QRectF body(mm(kMarginLeft), mm(kMarginTop), page.width() - mm(kMarginLeft) - mm(kMarginRight),
                      page.height() - mm(kMarginTop) - mm(kMarginBottom));

    CoverSheetCharacters(SheetCharacters(sheet));
    SheetTextDocument text(sheet, &device, body.size());
    QTextDocument& doc = text.document();
    const int pages = doc.pageCount();

    const QFont small = SheetFont(9);
    const QFontMetricsF metrics(small, &device);
    const QPen rule(QColor(90, 90, 90), mm(0.25));
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        // Running header and footer.
        painter.save();
        painter.setFont(small);
        painter.setPen(Qt::black);
        const double headerY = mm(kHeaderBaseline);
        const QString program = QStringLiteral("Zelvin");
        // A long header is cut with an ellipsis before the program's name, never drawn over it.
        const double programWidth = metrics.horizontalAdvance(program);
        const QString header = metrics.elidedText(Text(sheet.header), Qt::ElideRight,
                                                  std::max(0.0, body.width() - programWidth - mm(5)));
        painter.drawText(QPointF(body.left(), headerY), header);
        painter.drawText(QPointF(body.right() - programWidth, headerY), program);
        painter.setPen(rule);
        painter.drawLine(QPointF(body.left(), headerY + mm(2)), QPointF(body.right(), headerY + mm(2)));
        const double footerY = page.height() - mm(kFooterBaseline);
        painter.drawLine(QPointF(body.left(), footerY - metrics.ascent() - mm(2)),
                         QPointF(body.right(), footerY - metrics.ascent() - mm(2)));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(body.left(), footerY), Text(sheet.footer));
        const QString number = QStringLiteral("第 %1 页 共 %2 页").arg(i + 1).arg(pages);
        painter.drawText(QPointF(body.right() - metrics.horizontalAdvance(number), footerY), number);
        painter.restore();

        // This page's part of the body.
        painter.save();
        painter.translate(body.left(), body.top() - i * body.height());
        const QRectF clip(0, i * body.height(), body.width(), body.height());
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout draws every line whose spacing reaches into the clip, and a clipped line
        // still puts its text into the PDF: the last line of the page before would be copied
        // out of this one too. A line of this page is taller than the margin.
        context.clip = clip.adjusted(0, mm(kLineSpacingMargin), 0, -mm(kLineSpacingMargin));
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
    return pages;
}

} // namespace zelvin
