#include "render/SheetTextDocument.h"

#include "document/sheet/CalculationSheet.h"
#include "qt/QPainterSurface.h"
#include "render/SheetFigureObject.h"
#include "render/SheetFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace zelvin {

namespace {

// A sheet never needs more than a few mends per page.
constexpr int kMaxMends = 200;
// Tables of fewer rows are laid out quickly enough to be judged whole.
constexpr int kProbedRows = 12;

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

// What the document is built with: the styles, the cursor at its end, and the sheet's items in
// reading order (a section's heading, then its blocks).
struct SheetTextDocument::Builder {
    struct Entry {
        const SheetSection* section = nullptr;
        const SheetBlock* block = nullptr; // null: the section's heading
        int figure = -1;                   // the n-th figure of the sheet
    };
    std::vector<Entry> entries;
    QTextCursor cursor;
    bool firstBlock = true;
    QTextBlockFormat titleFormat, headingFormat, bodyFormat, formulaFormat, captionFormat, figureFormat;
};

SheetTextDocument::SheetTextDocument(const CalculationSheet& sheet, QPaintDevice* device, QSizeF body)
    : sheet_(sheet), device_(device), body_(body), builder_(std::make_unique<Builder>()) {
    int figure = 0;
    for (const SheetSection& section : sheet_.sections) {
        builder_->entries.push_back({&section, nullptr, -1});
        for (const SheetBlock& block : section.blocks)
            builder_->entries.push_back(
                {&section, &block, std::holds_alternative<SheetFigure>(block) ? figure++ : -1});
    }
    // The items go in one at a time, and each is judged as soon as what it is judged with is
    // there: a mend then lays out again only the little that follows it, never the rest of
    // the sheet. A mend moves only what follows it, so the judging goes on from the item
    // before it (a heading there may now end a page). Every item is laid out as it would be
    // in the whole sheet: a layout depends only on what precedes it.
    begin();
    const int count = itemCount();
    int appended = 0, at = 0, mends = 0;
    // The next item; what follows a table goes in with it in one edit: laid out after the table
    // had been, it would lay the table out again (the layout resumes from before the table).
    auto appendNext = [&] {
        builder_->cursor.beginEditBlock();
        append(appended++);
        while (appended < count && isTable(appended - 1))
            append(appended++);
        builder_->cursor.endEditBlock();
    };
    // A long table laid out where its head would stand apart is laid out again once the break
    // before it is set (and Qt lays out a table whose first row moves to the next page twice):
    // so that break is decided on a probe of the table's first row before the table goes in.
    // The probe gives only the breaks the whole table would ask for; should the whole table's
    // columns come out otherwise than the probe's (a word in a later row wider than its column),
    // the sheet goes in again without the probe's break and is judged as it always was.
    struct Probed {
        int item = -1, at = 0;
        Break added;
        std::vector<double> edges;
    };
    std::optional<Probed> probed;
    int unprobed = -1; // a table whose probe was found wrong
    auto probes = [&](int item) {
        return item != unprobed && isTable(item) && mends < kMaxMends &&
               static_cast<int>(std::get<SheetTable>(*builder_->entries[static_cast<std::size_t>(item)].block)
                                    .rows.size()) >= kProbedRows;
    };
    for (;;) {
        bool mended = false;
        while (appended < count && (appended <= at || (appended == at + 1 && needsNext(at)))) {
            if (probes(appended)) {
                std::vector<double> edges;
                if (const std::optional<Break> fault = probeTableHead(appended, at, edges)) {
                    ++mends;
                    breaks_.insert(*fault);
                    if (fault->first < appended) {
                        QTextCursor block(document_->findBlockByNumber(
                            items_[static_cast<std::size_t>(fault->first)].firstBlock));
                        QTextBlockFormat format = block.blockFormat();
                        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                        block.setBlockFormat(format);
                    }
                    probed = Probed{appended, at, *fault, std::move(edges)};
                    at = std::max(0, fault->first - 1);
                    mended = true;
                    break;
                }
            }
            const int item = appended;
            appendNext();
            if (probed && probed->item == item) {
                if (columnEdges(item) != probed->edges) {
                    // The probe did not foretell this table: in again as if it had not been made.
                    breaks_.erase(probed->added);
                    --mends;
                    at = probed->at;
                    unprobed = item;
                    begin();
                    for (appended = 0; appended <= item;)
                        appendNext();
                }
                probed.reset();
            }
        }
        if (mended)
            continue;
        if (at >= appended)
            break;
        const std::optional<Break> fault = mends < kMaxMends ? faultAt(at) : std::nullopt;
        if (!fault) {
            ++at;
            continue;
        }
        ++mends;
        breaks_.insert(*fault);
        if (fault->second > 0) {
            // A table split in two: the sheet goes in again up to it, with every break so far.
            begin();
            for (appended = 0; appended <= fault->first;)
                appendNext();
        } else {
            // A break before a block is set in place: the layout runs again from there only.
            QTextCursor block(
                document_->findBlockByNumber(items_[static_cast<std::size_t>(fault->first)].firstBlock));
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            block.setBlockFormat(format);
        }
        at = std::max(0, fault->first - 1);
    }
}

int SheetTextDocument::itemCount() const {
    return static_cast<int>(builder_->entries.size());
}

bool SheetTextDocument::isTable(int item) const {
    const SheetBlock* block = builder_->entries[static_cast<std::size_t>(item)].block;
    return block && std::holds_alternative<SheetTable>(*block);
}

bool SheetTextDocument::needsNext(int item) const {
    return item + 1 < itemCount() && builder_->entries[static_cast<std::size_t>(item)].block == nullptr;
}

namespace {

// Margins, paddings and borders are given at 96 pixels per inch; the layout scales them to its
// device. The page size and the figures' sizes are in the device's own pixels.
double Mm(double v) {
    return v * 96.0 / 25.4;
}

} // namespace

void SheetTextDocument::begin() {
    figureObject_.reset();
    document_ = std::make_unique<QTextDocument>();
    items_.clear();
    QTextDocument& doc = *document_;
    if (device_)
        doc.documentLayout()->setPaintDevice(device_);
    doc.setDocumentMargin(0);
    doc.setDefaultFont(SheetFont(10.5));
    doc.setPageSize(body_);
    doc.setMetaInformation(QTextDocument::DocumentTitle, Text(sheet_.title));

    figureObject_ = std::make_unique<SheetFigureObject>(sheet_, body_);
    doc.documentLayout()->registerHandler(SheetFigureObject::kObjectType, figureObject_.get());

    Builder& b = *builder_;
    b.cursor = QTextCursor(&doc);
    b.firstBlock = true;
    b.titleFormat = QTextBlockFormat();
    b.titleFormat.setAlignment(Qt::AlignHCenter);
    b.titleFormat.setBottomMargin(Mm(6));
    b.headingFormat = QTextBlockFormat();
    b.headingFormat.setTopMargin(Mm(5));
    b.headingFormat.setBottomMargin(Mm(2));
    b.bodyFormat = QTextBlockFormat();
    b.bodyFormat.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
    b.bodyFormat.setBottomMargin(Mm(1));
    b.bodyFormat.setTextIndent(0);
    b.formulaFormat = b.bodyFormat;
    b.formulaFormat.setLeftMargin(Mm(8));
    b.captionFormat = QTextBlockFormat();
    b.captionFormat.setAlignment(Qt::AlignHCenter);
    b.captionFormat.setTopMargin(Mm(1));
    b.captionFormat.setBottomMargin(Mm(4));
    b.figureFormat = QTextBlockFormat();
    b.figureFormat.setAlignment(Qt::AlignHCenter);
    b.figureFormat.setTopMargin(Mm(2));
    b.figureFormat.setPageBreakPolicy(QTextFormat::PageBreak_Auto);

    b.cursor.beginEditBlock();
    b.cursor.setBlockFormat(b.titleFormat);
    b.cursor.setBlockCharFormat(CharFormat(20, true));
    b.cursor.setCharFormat(CharFormat(20, true));
    b.firstBlock = false;
    b.cursor.insertText(Text(sheet_.title));
    b.cursor.endEditBlock();
}

void SheetTextDocument::append(int item, bool probe) {
    Builder& b = *builder_;
    const Builder::Entry& entry = b.entries[static_cast<std::size_t>(item)];
    QTextCursor& cursor = b.cursor;
    // Each item goes in as one edit: the layout runs once for it, not after every insertion
    // (within a table that made the time grow with the square of its rows).
    cursor.beginEditBlock();
    auto newBlock = [&](QTextBlockFormat format, const QTextCharFormat& chars, int n) {
        if (breaks_.count({n, 0}))
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.insertBlock(format, chars);
    };
    auto open = [&](Item::Kind kind) {
        items_.push_back(Item{kind, cursor.block().blockNumber() + 1, -1, {}, {}, false});
    };
    auto close = [&] { items_.back().lastBlock = cursor.block().blockNumber(); };

    // One table, or the part of it from row `from` (of the sheet's rows) to `to`, header repeated.
    auto insertTable = [&](const SheetTable& t, int from, int to, bool pageBreak) -> QTextTable* {
        const int columns = static_cast<int>(t.header.size());
        const int rows = to - from + 2; // and the heading row
        QTextTableFormat tf;
        tf.setBorder(std::max(1.0, Mm(0.2)));
        tf.setBorderBrush(Qt::black);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(Mm(t.tallRows ? 2.5 : 0.9));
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
        tf.setTopMargin(Mm(1));
        tf.setBottomMargin(Mm(2));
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

    if (!entry.block) {
        QTextBlockFormat heading = b.headingFormat;
        if (entry.section->newPage)
            heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        open(Item::Kind::heading);
        newBlock(heading, CharFormat(13, true), item);
        cursor.insertText(Text(entry.section->title));
        close();
    } else if (const auto* p = std::get_if<SheetParagraph>(entry.block)) {
        open(Item::Kind::paragraph);
        newBlock(p->formula ? b.formulaFormat : b.bodyFormat, CharFormat(10.5), item);
        for (const SheetRun& run : p->runs)
            cursor.insertText(Text(run.text), CharFormat(10.5, run.bold));
        close();
    } else if (const auto* t = std::get_if<SheetTable>(entry.block)) {
        const int columns = static_cast<int>(t->header.size());
        if (columns == 0) {
            // Nothing to show; the item keeps its number.
            items_.push_back(Item{Item::Kind::table, -1, -1, {}, {}, false});
            cursor.endEditBlock();
            return;
        }
        const bool captioned = !t->caption.empty();
        open(captioned ? Item::Kind::caption : Item::Kind::table);
        QTextBlockFormat c = b.captionFormat;
        c.setTopMargin(Mm(2));
        c.setBottomMargin(Mm(1));
        if (captioned) {
            newBlock(c, CharFormat(10, true), item);
            cursor.insertText(Text(t->caption));
        }
        newBlock(b.bodyFormat, CharFormat(9.5), captioned ? -1 : item);
        Item& it = items_.back();
        it.kind = Item::Kind::table;
        it.keepTogether = t->keepTogether;
        const int rowCount =
            probe ? std::min<int>(1, static_cast<int>(t->rows.size())) : static_cast<int>(t->rows.size());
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
                cursor.insertBlock(b.bodyFormat, CharFormat(9.5));
                pageBreak = false;
            }
            from = r;
        }
        if (rowCount == 0) {
            it.tables.push_back(insertTable(*t, 0, -1, pageBreak));
            it.firstRows.push_back(0);
        }
        close();
    } else if (const auto* f = std::get_if<SheetFigure>(entry.block)) {
        open(Item::Kind::figure);
        newBlock(b.figureFormat, CharFormat(10.5), item);
        QTextCharFormat object;
        object.setObjectType(SheetFigureObject::kObjectType);
        object.setProperty(SheetFigureObject::kIndexProperty, entry.figure);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
        newBlock(b.captionFormat, CharFormat(9.5), -1);
        cursor.insertText(Text(f->caption));
        close();
    }
    cursor.endEditBlock();
}

std::optional<SheetTextDocument::Break> SheetTextDocument::probeTableHead(int item, int pending,
                                                                          std::vector<double>& edges) {
    QTextCursor& cursor = builder_->cursor;
    cursor.beginEditBlock();
    append(item, true);
    cursor.endEditBlock();
    std::optional<Break> fault;
    if (pending < item)
        fault = faultAt(pending);
    if (!fault)
        fault = faultAt(item);
    edges = columnEdges(item);
    document_->undo();
    items_.pop_back();
    cursor.movePosition(QTextCursor::End);
    // A break inside the table is judged on the whole table only.
    if (fault && (fault->second != 0 || fault->first > item))
        return std::nullopt;
    return fault;
}

std::vector<double> SheetTextDocument::columnEdges(int item) const {
    std::vector<double> edges;
    const Item& it = items_[static_cast<std::size_t>(item)];
    if (it.tables.empty())
        return edges;
    QTextTable* table = it.tables.front();
    QAbstractTextDocumentLayout* layout = document_->documentLayout();
    for (int c = 0; c < table->columns(); ++c) {
        const QRectF cell = layout->blockBoundingRect(table->cellAt(0, c).firstCursorPosition().block());
        edges.push_back(cell.left());
        edges.push_back(cell.right());
    }
    return edges;
}

std::optional<SheetTextDocument::Break> SheetTextDocument::faultAt(int n) const {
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
    // A break before a section's first block goes before its heading instead, which then stays
    // with what it heads (left behind, it would end its page, and moved on its own it would
    // stand alone on a page).
    auto mend = [&](int item, int row) -> std::optional<Break> {
        if (row == 0 && item > 0) {
            const Item& heading = items_[static_cast<std::size_t>(item) - 1];
            if (heading.kind == Item::Kind::heading && heading.firstBlock >= 0 &&
                !breaks_.count({item - 1, 0}) && !startsPage(heading.firstBlock))
                return Break{item - 1, 0};
        }
        if (breaks_.count({item, row}))
            return std::nullopt;
        return Break{item, row};
    };
    if (n < 0 || n >= static_cast<int>(items_.size()))
        return std::nullopt;
    const Item& it = items_[static_cast<std::size_t>(n)];
    const int item = n;
    if (it.firstBlock < 0)
        return std::nullopt;
    const QTextBlock first = doc.findBlockByNumber(it.firstBlock);
    switch (it.kind) {
    case Item::Kind::heading:
    case Item::Kind::caption: {
        // Never last on a page: it belongs to what follows.
        const Span s = span(first);
        const QTextBlock next = first.next();
        if (static_cast<std::size_t>(n) + 1 < items_.size() || next.isValid()) {
            const QTextBlock follower =
                static_cast<std::size_t>(n) + 1 < items_.size() && it.kind == Item::Kind::heading
                    ? doc.findBlockByNumber(items_[static_cast<std::size_t>(n) + 1].firstBlock)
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
    return std::nullopt;
}

SheetTextDocument::~SheetTextDocument() = default;

} // namespace zelvin
