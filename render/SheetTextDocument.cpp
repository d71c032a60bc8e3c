#include "render/SheetTextDocument.h"

#include "document/sheet/CalculationSheet.h"
#include "platform/qt/QPainterSurface.h"
#include "render/SheetFigureObject.h"
#include "render/SheetFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace zelvin {

namespace {

// Pictures for the ODF text are drawn at this many pixels per drawing pixel.
constexpr int kImageScale = 2;

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QTextCharFormat CharFormat(double points, bool bold = false, QColor colour = Qt::black) {
    QTextCharFormat f;
    f.setFont(SheetFont(points, bold));
    f.setForeground(colour);
    return f;
}

} // namespace

SheetTextDocument::SheetTextDocument(const CalculationSheet& sheet, Figures figures, QPaintDevice* device,
                                     QSizeF body)
    : document_(std::make_unique<QTextDocument>()) {
    QTextDocument& doc = *document_;
    if (device)
        doc.documentLayout()->setPaintDevice(device);
    // Margins, paddings and borders are given at 96 pixels per inch; the layout scales them to
    // its device. The page size and the figures' sizes are in the device's own pixels.
    auto mm = [](double v) { return v * 96.0 / 25.4; };
    doc.setDocumentMargin(0);
    doc.setDefaultFont(SheetFont(10.5));
    doc.setPageSize(body);
    doc.setMetaInformation(QTextDocument::DocumentTitle, Text(sheet.title));

    if (figures == Figures::vector) {
        figureObject_ = std::make_unique<SheetFigureObject>(sheet, body);
        doc.documentLayout()->registerHandler(SheetFigureObject::kObjectType, figureObject_.get());
    }

    // The whole sheet goes in as one edit: the layout then runs once at the end instead of after
    // every insertion (which made the time grow with the square of the layer count).
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    QTextCursor cursor(&doc);
    bool firstBlock = true;
    auto newBlock = [&](const QTextBlockFormat& format, const QTextCharFormat& chars) {
        if (firstBlock) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(chars);
            cursor.setCharFormat(chars);
            firstBlock = false;
        } else {
            cursor.insertBlock(format, chars);
        }
    };

    QTextBlockFormat titleFormat;
    titleFormat.setAlignment(Qt::AlignHCenter);
    titleFormat.setBottomMargin(mm(6));
    newBlock(titleFormat, CharFormat(20, true));
    cursor.insertText(Text(sheet.title));

    QTextBlockFormat headingFormat;
    headingFormat.setTopMargin(mm(5));
    headingFormat.setBottomMargin(mm(2));
    QTextBlockFormat bodyFormat;
    bodyFormat.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
    bodyFormat.setBottomMargin(mm(1));
    bodyFormat.setTextIndent(0);
    QTextBlockFormat formulaFormat = bodyFormat;
    formulaFormat.setLeftMargin(mm(8));
    QTextBlockFormat captionFormat;
    captionFormat.setAlignment(Qt::AlignHCenter);
    captionFormat.setTopMargin(mm(1));
    captionFormat.setBottomMargin(mm(4));
    QTextBlockFormat figureFormat;
    figureFormat.setAlignment(Qt::AlignHCenter);
    figureFormat.setTopMargin(mm(2));
    figureFormat.setPageBreakPolicy(QTextFormat::PageBreak_Auto);

    int figureIndex = 0;
    for (const SheetSection& section : sheet.sections) {
        QTextBlockFormat heading = headingFormat;
        if (section.newPage && !firstBlock)
            heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        newBlock(heading, CharFormat(13, true));
        cursor.insertText(Text(section.title));
        for (const SheetBlock& block : section.blocks) {
            if (const auto* p = std::get_if<SheetParagraph>(&block)) {
                newBlock(p->formula ? formulaFormat : bodyFormat, CharFormat(10.5));
                for (const SheetRun& run : p->runs)
                    cursor.insertText(Text(run.text), CharFormat(10.5, run.bold));
            } else if (const auto* t = std::get_if<SheetTable>(&block)) {
                if (!t->caption.empty()) {
                    QTextBlockFormat c = captionFormat;
                    c.setTopMargin(mm(2));
                    c.setBottomMargin(mm(1));
                    newBlock(c, CharFormat(10, true));
                    cursor.insertText(Text(t->caption));
                }
                const int columns = static_cast<int>(t->header.size());
                const int rows = static_cast<int>(t->rows.size()) + 1;
                if (columns == 0)
                    continue;
                newBlock(bodyFormat, CharFormat(9.5));
                QTextTableFormat tf;
                tf.setBorder(std::max(1.0, mm(0.2)));
                tf.setBorderBrush(Qt::black);
                tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                tf.setBorderCollapse(true);
                tf.setCellSpacing(0);
                tf.setCellPadding(mm(0.9));
                tf.setHeaderRowCount(1);
                tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                tf.setAlignment(Qt::AlignHCenter);
                if (!t->columnWeights.empty()) {
                    double total = 0;
                    for (double w : t->columnWeights)
                        total += w;
                    QList<QTextLength> widths;
                    for (double w : t->columnWeights)
                        widths.append(QTextLength(QTextLength::PercentageLength, 100.0 * w / total));
                    tf.setColumnWidthConstraints(widths);
                }
                tf.setTopMargin(mm(1));
                tf.setBottomMargin(mm(2));
                QTextTable* table = cursor.insertTable(rows, columns, tf);
                auto numeric = [&](int c) {
                    return std::find(t->numericColumns.begin(), t->numericColumns.end(), c) !=
                           t->numericColumns.end();
                };
                for (int r = 0; r < rows; ++r) {
                    const std::vector<std::string>& cells =
                        r == 0 ? t->header : t->rows[static_cast<std::size_t>(r - 1)];
                    const bool bold = r == 0 || std::find(t->boldRows.begin(), t->boldRows.end(), r - 1) !=
                                                    t->boldRows.end();
                    for (int c = 0; c < columns; ++c) {
                        QTextTableCell cell = table->cellAt(r, c);
                        if (r == 0) {
                            QTextTableCellFormat cf = cell.format().toTableCellFormat();
                            cf.setBackground(QColor(235, 235, 235));
                            cell.setFormat(cf);
                        }
                        QTextCursor cc = cell.firstCursorPosition();
                        QTextBlockFormat bf;
                        bf.setAlignment(r > 0 && numeric(c) ? Qt::AlignRight
                                                            : (r == 0 ? Qt::AlignHCenter : Qt::AlignLeft));
                        cc.setBlockFormat(bf);
                        const std::string& text = c < static_cast<int>(cells.size())
                                                      ? cells[static_cast<std::size_t>(c)]
                                                      : std::string();
                        QString cellText = Text(text);
                        cellText.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
                        cc.insertText(cellText, CharFormat(columns > 6 ? 9 : 9.5, bold));
                    }
                }
                cursor = table->lastCursorPosition();
                cursor.movePosition(QTextCursor::NextBlock);
            } else if (const auto* f = std::get_if<SheetFigure>(&block)) {
                newBlock(figureFormat, CharFormat(10.5));
                const QSizeF size = SheetFigureObject::DisplaySize(*f, body);
                if (figures == Figures::vector) {
                    QTextCharFormat object;
                    object.setObjectType(SheetFigureObject::kObjectType);
                    object.setProperty(SheetFigureObject::kIndexProperty, figureIndex);
                    cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
                } else {
                    QImage image(f->sourceWidth * kImageScale, f->sourceHeight * kImageScale,
                                 QImage::Format_RGB32);
                    image.fill(Qt::white);
                    {
                        QPainter painter(&image);
                        SheetFigureObject::Draw(*f, painter, QRectF(0, 0, image.width(), image.height()));
                    }
                    const QString name = QStringLiteral("figure-%1.png").arg(figureIndex);
                    doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
                    QTextImageFormat img;
                    img.setName(name);
                    img.setWidth(size.width());
                    img.setHeight(size.height());
                    cursor.insertImage(img);
                }
                ++figureIndex;
                newBlock(captionFormat, CharFormat(9.5));
                cursor.insertText(Text(f->caption));
            }
        }
    }
    edit.endEditBlock();
}

SheetTextDocument::~SheetTextDocument() = default;

} // namespace zelvin
