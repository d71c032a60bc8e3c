#include "render/SheetTextDocument.h"

#include "document/sheet/CalculationSheet.h"
#include "qt/QPainterSurface.h"
#include "render/SheetFigureObject.h"
#include "render/SheetFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace zelvin {

namespace {

// Pictures for the ODF text are drawn at this many pixels per drawing pixel.
constexpr int kImageScale = 2;
// Each mend lays the document out again; a sheet never needs more than a few per page.
constexpr int kMaxMends = 200;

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
    : sheet_(sheet), figures_(figures), device_(device), body_(body) {
    build();
    // Mend the page breaks one at a time from the top: each mend moves only what follows it,
    // so the search goes on from the item it mended.
    int from = 0;
    for (int mends = 0; mends < kMaxMends; ++mends) {
        const std::optional<Break> fault = firstFault(from);
        if (!fault)
            break;
        breaks_.insert(*fault);
        from = std::max(0, fault->first - 1); // a heading before it may now end a page
        if (fault->second > 0) {
            build(); // a table split in two
            continue;
        }
        // A break before a block is set in place: the layout runs again from there only.
        QTextCursor at(
            document_->findBlockByNumber(items_[static_cast<std::size_t>(fault->first)].firstBlock));
        QTextBlockFormat format = at.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        at.setBlockFormat(format);
    }
}

void SheetTextDocument::build() {
    figureObject_.reset();
    document_ = std::make_unique<QTextDocument>();
    items_.clear();
    QTextDocument& doc = *document_;
    if (device_)
        doc.documentLayout()->setPaintDevice(device_);
    // Margins, paddings and borders are given at 96 pixels per inch; the layout scales them to
    // its device. The page size and the figures' sizes are in the device's own pixels.
    auto mm = [](double v) { return v * 96.0 / 25.4; };
    doc.setDocumentMargin(0);
    doc.setDefaultFont(SheetFont(10.5));
    doc.setPageSize(body_);
    doc.setMetaInformation(QTextDocument::DocumentTitle, Text(sheet_.title));

    if (figures_ == Figures::vector) {
        figureObject_ = std::make_unique<SheetFigureObject>(sheet_, body_);
        doc.documentLayout()->registerHandler(SheetFigureObject::kObjectType, figureObject_.get());
    }

    // The whole sheet goes in as one edit: the layout then runs once at the end instead of after
    // every insertion (which made the time grow with the square of the layer count).
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    QTextCursor cursor(&doc);
    bool firstBlock = true;
    auto newBlock = [&](QTextBlockFormat format, const QTextCharFormat& chars, int item) {
        if (breaks_.count({item, 0}))
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (firstBlock) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(chars);
            cursor.setCharFormat(chars);
            firstBlock = false;
        } else {
            cursor.insertBlock(format, chars);
        }
    };
    auto open = [&](Item::Kind kind) {
        items_.push_back(Item{kind, cursor.block().blockNumber() + (firstBlock ? 0 : 1), -1, {}, {}, false});
        return static_cast<int>(items_.size()) - 1;
    };
    auto close = [&] { items_.back().lastBlock = cursor.block().blockNumber(); };

    QTextBlockFormat titleFormat;
    titleFormat.setAlignment(Qt::AlignHCenter);
    titleFormat.setBottomMargin(mm(6));
    newBlock(titleFormat, CharFormat(20, true), -1);
    cursor.insertText(Text(sheet_.title));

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

    // One table, or the part of it from row `from` (of the sheet's rows) to `to`, header repeated.
    auto insertTable = [&](const SheetTable& t, int from, int to, bool pageBreak) -> QTextTable* {
        const int columns = static_cast<int>(t.header.size());
        const int rows = to - from + 2; // and the heading row
        QTextTableFormat tf;
        tf.setBorder(std::max(1.0, mm(0.2)));
        tf.setBorderBrush(Qt::black);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(mm(t.tallRows ? 2.5 : 0.9));
        tf.setHeaderRowCount(1);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tf.setAlignment(Qt::AlignHCenter);
        if (pageBreak)
            tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (!t.columnWeights.empty()) {
            double total = 0;
            for (double w : t.columnWeights)
                total += w;
            QList<QTextLength> widths;
            for (double w : t.columnWeights)
                widths.append(QTextLength(QTextLength::PercentageLength, 100.0 * w / total));
            tf.setColumnWidthConstraints(widths);
        }
        tf.setTopMargin(mm(1));
        tf.setBottomMargin(mm(2));
        QTextTable* table = cursor.insertTable(rows, columns, tf);
        auto numeric = [&](int c) {
            return std::find(t.numericColumns.begin(), t.numericColumns.end(), c) != t.numericColumns.end();
        };
        for (int r = 0; r < rows; ++r) {
            const int row = r == 0 ? -1 : from + r - 1; // index into t.rows
            const std::vector<std::string>& cells = r == 0 ? t.header : t.rows[static_cast<std::size_t>(row)];
            const bool bold =
                r == 0 || std::find(t.boldRows.begin(), t.boldRows.end(), row) != t.boldRows.end();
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
                const std::string& text =
                    c < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c)] : std::string();
                QString cellText = Text(text);
                cellText.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
                cc.insertText(cellText, CharFormat(columns > 10 ? 7.5 : columns > 6 ? 9 : 9.5, bold));
            }
        }
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        return table;
    };

    int figureIndex = 0;
    int itemNumber = 0;
    for (const SheetSection& section : sheet_.sections) {
        QTextBlockFormat heading = headingFormat;
        if (section.newPage && !firstBlock)
            heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        const int headingItem = itemNumber++;
        open(Item::Kind::heading);
        newBlock(heading, CharFormat(13, true), headingItem);
        cursor.insertText(Text(section.title));
        close();
        for (const SheetBlock& block : section.blocks) {
            const int item = itemNumber++;
            if (const auto* p = std::get_if<SheetParagraph>(&block)) {
                open(Item::Kind::paragraph);
                newBlock(p->formula ? formulaFormat : bodyFormat, CharFormat(10.5), item);
                for (const SheetRun& run : p->runs)
                    cursor.insertText(Text(run.text), CharFormat(10.5, run.bold));
                close();
            } else if (const auto* t = std::get_if<SheetTable>(&block)) {
                const int columns = static_cast<int>(t->header.size());
                if (columns == 0)
                    continue;
                const bool captioned = !t->caption.empty();
                open(captioned ? Item::Kind::caption : Item::Kind::table);
                QTextBlockFormat c = captionFormat;
                c.setTopMargin(mm(2));
                c.setBottomMargin(mm(1));
                if (captioned) {
                    newBlock(c, CharFormat(10, true), item);
                    cursor.insertText(Text(t->caption));
                }
                newBlock(bodyFormat, CharFormat(9.5), captioned ? -1 : item);
                Item& it = items_.back();
                it.kind = Item::Kind::table;
                it.keepTogether = t->keepTogether;
                const int rowCount = static_cast<int>(t->rows.size());
                int from = 0;
                bool pageBreak = false; // a break before the whole table is on the block before it
                for (int r = 1; r <= rowCount; ++r) {
                    if (r < rowCount && !breaks_.count({item, r}))
                        continue;
                    it.tables.push_back(insertTable(*t, from, r - 1, pageBreak));
                    it.firstRows.push_back(from);
                    if (r < rowCount) {
                        // The rest goes on a new page under the caption again, marked as continued.
                        QTextBlockFormat more = c;
                        more.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                        cursor.insertBlock(more, CharFormat(10, true));
                        cursor.insertText(Text((captioned ? t->caption : std::string("表")) + "（续）"));
                        cursor.insertBlock(bodyFormat, CharFormat(9.5));
                        pageBreak = false;
                    }
                    from = r;
                }
                if (rowCount == 0) {
                    it.tables.push_back(insertTable(*t, 0, -1, pageBreak));
                    it.firstRows.push_back(0);
                }
                close();
            } else if (const auto* f = std::get_if<SheetFigure>(&block)) {
                open(Item::Kind::figure);
                newBlock(figureFormat, CharFormat(10.5), item);
                const QSizeF size = SheetFigureObject::DisplaySize(*f, body_);
                if (figures_ == Figures::vector) {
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
                newBlock(captionFormat, CharFormat(9.5), -1);
                cursor.insertText(Text(f->caption));
                close();
            }
        }
    }
    edit.endEditBlock();
}

std::optional<SheetTextDocument::Break> SheetTextDocument::firstFault(int from) const {
    QTextDocument& doc = *document_;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const double pageHeight = body_.height();
    if (pageHeight <= 0)
        return std::nullopt;
    (void)doc.pageCount(); // the layout runs lazily: all of it, before it is read
    auto page = [pageHeight](double y) { return static_cast<int>(std::floor(y / pageHeight)); };
    // The pages of a block's first and last line; `cut` when a line lies across a page break.
    struct Span {
        int first = -1, last = -1, lines = 0;
        bool cut = false;
    };
    auto span = [&](const QTextBlock& block) {
        Span s;
        const QTextLayout* l = block.layout();
        if (!l || l->lineCount() == 0)
            return s;
        const QRectF rect = layout->blockBoundingRect(block);
        const double top = rect.top() - l->boundingRect().top();
        s.lines = l->lineCount();
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine line = l->lineAt(i);
            const double y0 = top + line.y(), y1 = y0 + line.height();
            const int p0 = page(y0 + 0.01), p1 = page(y1 - 0.01);
            s.cut = s.cut || p0 != p1;
            if (i == 0)
                s.first = p0;
            s.last = p1;
        }
        return s;
    };
    auto startsPage = [&](int blockNumber) {
        // Already the first thing on its page: a break before it would change nothing.
        const QTextBlock b = doc.findBlockByNumber(blockNumber);
        const QRectF rect = layout->blockBoundingRect(b);
        const QTextBlock prev = b.previous();
        if (!prev.isValid())
            return true;
        const QRectF before = layout->blockBoundingRect(prev);
        return page(before.bottom() - 0.01) < page(rect.top() + rect.height() * 0.5) &&
               std::fmod(rect.top(), pageHeight) < pageHeight * 0.1;
    };

    // A break already given is not asked for again (it could not do better).
    auto mend = [&](int item, int row) -> std::optional<Break> {
        if (breaks_.count({item, row}))
            return std::nullopt;
        return Break{item, row};
    };
    for (std::size_t n = static_cast<std::size_t>(std::max(0, from)); n < items_.size(); ++n) {
        const Item& it = items_[n];
        const int item = static_cast<int>(n);
        if (it.firstBlock < 0)
            continue;
        const QTextBlock first = doc.findBlockByNumber(it.firstBlock);
        switch (it.kind) {
        case Item::Kind::heading:
        case Item::Kind::caption: {
            // Never last on a page: it belongs to what follows.
            const Span s = span(first);
            const QTextBlock next = first.next();
            if (n + 1 < items_.size() || next.isValid()) {
                const QTextBlock follower = n + 1 < items_.size() && it.kind == Item::Kind::heading
                                                ? doc.findBlockByNumber(items_[n + 1].firstBlock)
                                                : next;
                if (follower.isValid()) {
                    QTextBlock b = follower;
                    // A table's first row: the first block inside the table.
                    if (QTextTable* table = QTextCursor(b).currentTable(); !table) {
                        if (b.layout() && b.layout()->lineCount() > 0 && b.next().isValid() &&
                            QTextCursor(b.next()).currentTable())
                            b = b.next();
                    }
                    const Span f = span(b);
                    if ((s.cut || (f.first > s.last && f.first >= 0)) && !startsPage(it.firstBlock))
                        if (auto b = mend(item, 0))
                            return b;
                }
            }
            break;
        }
        case Item::Kind::paragraph: {
            const Span s = span(first);
            // Whole on one page: a block across a page break would also put its last line
            // into the next page's text, unseen (the layout draws one line before its clip).
            if ((s.cut || s.first != s.last) && !startsPage(it.firstBlock))
                if (auto b = mend(item, 0))
                    return b;
            break;
        }
        case Item::Kind::figure: {
            // The picture and its caption on one page.
            const Span picture = span(first);
            const Span caption = span(first.next());
            if ((picture.cut || caption.first > picture.last) && !startsPage(it.firstBlock))
                if (auto b = mend(item, 0))
                    return b;
            break;
        }
        case Item::Kind::table: {
            for (std::size_t part = 0; part < it.tables.size(); ++part) {
                QTextTable* table = it.tables[part];
                const int rows = table->rows();
                if (rows < 2)
                    continue;
                // The page each body row starts on (rows move to the next page whole).
                std::vector<int> pages;
                for (int r = 1; r < rows; ++r)
                    pages.push_back(span(table->cellAt(r, 0).firstCursorPosition().block()).first);
                const int firstPage = span(table->cellAt(0, 0).firstCursorPosition().block()).first;
                const int captionPage = span(doc.findBlockByNumber(it.firstBlock)).first;
                if (pages.front() == pages.back() && firstPage == pages.front() &&
                    (part > 0 || captionPage == firstPage))
                    continue;
                const QRectF frame = layout->frameBoundingRect(table);
                const bool fits = frame.height() < pageHeight * 0.9;
                // The caption, the heading row and the first body row on one page.
                const bool headAlone = pages.front() != firstPage || captionPage != firstPage;
                if ((it.keepTogether || fits || headAlone) && part == 0) {
                    if (!startsPage(it.firstBlock))
                        if (auto b = mend(item, 0))
                            return b;
                    if (it.keepTogether || fits)
                        continue;
                }
                // A long table: no page holds a single row of it.
                const int sheetFirst = it.firstRows[part];
                for (std::size_t r = 0; r < pages.size(); ++r) {
                    const bool alone = (r == 0 || pages[r - 1] != pages[r]) &&
                                       (r + 1 == pages.size() || pages[r + 1] != pages[r]);
                    if (!alone || pages.size() < 2)
                        continue;
                    // One row alone at the foot of a page: move it on with the next; one alone at
                    // the top: take the row before it along.
                    const int row = sheetFirst + static_cast<int>(r) + (r == 0 ? 0 : -1);
                    if (auto b = mend(item, row > 0 ? row : 0))
                        return b;
                }
            }
            break;
        }
        }
    }
    return std::nullopt;
}

SheetTextDocument::~SheetTextDocument() = default;

} // namespace zelvin
