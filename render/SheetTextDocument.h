#pragma once
#include <QSizeF>

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QPaintDevice;
class QTextDocument;
class QTextTable;

namespace zelvin {

class CalculationSheet;
class SheetFigureObject;

// The calculation sheet as a QTextDocument: headings, paragraphs and tables in the sheet's
// order and styles. The figures are inline objects drawn at paint time by the program's drawing
// code through a QPainterSurface on the output's own painter (PDF, printer).
class SheetTextDocument {
  public:
    // `device` gives the resolution the document is laid out in (null: the screen's), `body`
    // the size of the text area of one page in that device's pixels. The sheet must outlive
    // the document.
    SheetTextDocument(const CalculationSheet& sheet, QPaintDevice* device, QSizeF body);
    ~SheetTextDocument();
    SheetTextDocument(const SheetTextDocument&) = delete;
    SheetTextDocument& operator=(const SheetTextDocument&) = delete;

    QTextDocument& document() { return *document_; }

    // A page break the layout was given: before item `first` (a heading, paragraph, table or
    // figure of the sheet in reading order), or, with `second` > 0, before that row of a table.
    using Break = std::pair<int, int>;
    const std::set<Break>& breaks() const { return breaks_; }

  private:
    // Where an item of the sheet went in the text document.
    struct Item {
        enum class Kind { heading, paragraph, caption, table, figure } kind;
        int firstBlock = -1, lastBlock = -1; // block numbers; -1: nothing of it in the document
        std::vector<QTextTable*> tables;     // a table, and its continuations
        std::vector<int> firstRows;          // the sheet's row each part starts with
        bool keepTogether = false;
    };
    struct Builder;

    // A new document with the title; then the sheet's items one at a time, at its end. A table
    // put in as a probe has its heading row and first body row only.
    void begin();
    void append(int item, bool probe = false);
    // Whether the head of table `item` (its caption, heading row and first body row) would stand
    // apart, judged on a probe of the table's first row laid out where the table would go (with
    // the heading `pending` before it, when not yet judged): the break that mends it, as judging
    // the whole table would give it, and in `edges` the probe's column edges. The document is
    // left as it was.
    std::optional<Break> probeTableHead(int item, int pending, std::vector<double>& edges);
    // The left and right edges of the columns of an item's first table, as laid out.
    std::vector<double> columnEdges(int item) const;
    int itemCount() const;
    bool isTable(int item) const;
    // Whether an item can be judged only with the one after it in the document (a heading).
    bool needsNext(int item) const;
    // Where item `n` leaves a line cut by a page break, a heading or caption alone at the foot
    // of a page, or a table row alone on a page: the break that mends it.
    std::optional<Break> faultAt(int n) const;

    const CalculationSheet& sheet_;
    QPaintDevice* const device_;
    const QSizeF body_;
    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<SheetFigureObject> figureObject_;
    std::set<Break> breaks_;
    std::vector<Item> items_;
    std::unique_ptr<Builder> builder_;
};

} // namespace zelvin
