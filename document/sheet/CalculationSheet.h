#pragma once
// The calculation sheet as a document of its own: sections of paragraphs, tables and
// figures, with every text already formatted. The PDF, the ODF text and the print preview
// are all drawn from one such object, so they cannot say different things.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelvin {

class DrawingSurface;

// A piece of a paragraph; verdicts are bold.
struct SheetRun {
    std::string text; // UTF-8
    bool bold = false;
};

struct SheetParagraph {
    std::vector<SheetRun> runs;
    bool formula = false; // a formula line, set apart from the running text

    static SheetParagraph Plain(std::string text) {
        return SheetParagraph{{SheetRun{std::move(text), false}}, false};
    }
};

struct SheetTable {
    std::string caption;             // above the table; may be empty
    std::vector<std::string> header; // a "\n" breaks a heading cell
    // Relative column widths; empty: the output decides.
    std::vector<double> columnWeights;
    std::vector<std::vector<std::string>> rows;
    // Rows to set in bold (totals).
    std::vector<int> boldRows;
    // Columns whose cells are numbers (right-aligned).
    std::vector<int> numericColumns;
    // Never split across pages (when it fits on one).
    bool keepTogether = false;
    // Rows tall enough to sign in.
    bool tallRows = false;
};

// A picture drawn by the program's own drawing code onto whatever surface the output gives
// (vector graphics on a PDF page). The drawing uses its own pixel coordinates; `source` is
// the part of them that the picture shows.
struct SheetFigure {
    std::string id;      // stable name, e.g. "indoorChart"
    std::string caption; // below the picture
    int sourceLeft = 0, sourceTop = 0, sourceWidth = 0, sourceHeight = 0;
    double maxHeightShare = 0.45; // of the page's text height, at most
    std::function<void(DrawingSurface&)> draw;
};

using SheetBlock = std::variant<SheetParagraph, SheetTable, SheetFigure>;

struct SheetSection {
    std::string id;    // stable name, e.g. "layers"
    std::string title; // heading as printed, numbered
    std::vector<SheetBlock> blocks;
    bool newPage = false; // printed from the top of a page

    void Paragraph(std::string text) { blocks.emplace_back(SheetParagraph::Plain(std::move(text))); }
    void Formula(std::string text) {
        SheetParagraph p = SheetParagraph::Plain(std::move(text));
        p.formula = true;
        blocks.emplace_back(std::move(p));
    }
};

// One check of the sheet as its conclusion states it.
struct SheetCheckOutcome {
    std::string id;     // "summer", "winterInsulation", "surfaceCondensation", "condensation"
    std::string name;   // e.g. 隔热验算
    std::string clause; // of the design code, e.g. 第6.1.1条
    bool made = false;  // false: the check could not be carried out (`lead` says why)
    bool passed = false;
    std::string lead; // the sentence up to the verdict word
};

class CalculationSheet {
  public:
    std::string title;  // large heading of page 1
    std::string header; // running header of every page
    std::string footer; // running footer; the page number is added by the output
    std::vector<SheetSection> sections;

    // The figures the sheet states, by name (e.g. "K", "D", "thetaMax", "limit", "margin"),
    // in the units printed: for tests and for other front ends that want the values.
    std::map<std::string, double, std::less<>> values;
    // Whether the summer temperature check has been run and judged.
    bool checked = false;
    bool passed = false;
    // Every check the sheet includes, in the order of its sections (the conclusion's list).
    std::vector<SheetCheckOutcome> outcomes;
    // Every check included was made and passed.
    bool allPassed = false;

    SheetSection& AddSection(std::string id, std::string title);
    const SheetSection* Section(std::string_view id) const;
    bool HasValue(std::string_view name) const { return values.find(name) != values.end(); }
    double Value(std::string_view name) const;
    // Every text of the sheet in reading order, one block a line (tests, plain-text front ends).
    std::string PlainText() const;
};

} // namespace zelvin
