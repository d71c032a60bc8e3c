#pragma once
#include <QSizeF>

#include <memory>

class QPaintDevice;
class QTextDocument;

namespace zelvin {

class CalculationSheet;
class SheetFigureObject;

// The calculation sheet as a QTextDocument: headings, paragraphs and tables in the sheet's
// order and styles. The figures come in one of two forms:
// - vector: inline objects drawn at paint time by the program's drawing code through a
//   QPainterSurface on the output's own painter (PDF, printer);
// - images: pictures rendered once and kept in the document (the ODF writer, which stores
//   pictures, not drawings).
class SheetTextDocument {
  public:
    enum class Figures { vector, images };

    // `device` gives the resolution the document is laid out in (null: the screen's), `body`
    // the size of the text area of one page in that device's pixels. The sheet must outlive
    // the document when figures are vector.
    SheetTextDocument(const CalculationSheet& sheet, Figures figures, QPaintDevice* device, QSizeF body);
    ~SheetTextDocument();
    SheetTextDocument(const SheetTextDocument&) = delete;
    SheetTextDocument& operator=(const SheetTextDocument&) = delete;

    QTextDocument& document() { return *document_; }

  private:
    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<SheetFigureObject> figureObject_;
};

} // namespace zelvin
