#pragma once
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QTextFormat>
#include <QTextObjectInterface>

#include <vector>

class QPainter;

namespace zelvin {

class CalculationSheet;
struct SheetFigure;

// The figures of a sheet as inline objects of a QTextDocument: the layout asks for their
// size, and at paint time they are drawn by the program's drawing code through a
// QPainterSurface on the painter of the output (so a PDF gets vector graphics and text).
class SheetFigureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
  public:
    static constexpr int kObjectType = QTextFormat::UserObject + 1;
    static constexpr int kIndexProperty = QTextFormat::UserProperty + 1; // n-th figure of the sheet

    // `sheet` must outlive the object; `body` is the text area of a page in layout pixels.
    SheetFigureObject(const CalculationSheet& sheet, QSizeF body);

    QSizeF intrinsicSize(QTextDocument* doc, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int position,
                    const QTextFormat& format) override;

    // The text area of the sheet's A4 page, millimetres (the page less its margins).
    static constexpr double kBodyWidthMm = 165, kBodyHeightMm = 250;
    // No text of a figure is printed smaller than this.
    static constexpr double kMinimumTextPoints = 7;

    // As wide as the body, never taller than its share of the page, in the drawing's aspect.
    static QSizeF DisplaySize(const SheetFigure& figure, QSizeF body);
    // The pixel size of the figure's face: the drawing's own 14 pixels, or more where the figure
    // is printed so small that they would come out under kMinimumTextPoints. Only the sheet's
    // copy of a chart is scaled so; the chart's own pictures keep their face.
    static int FontPixelSize(const SheetFigure& figure);
    // Draws the figure's source rectangle into `target`.
    static void Draw(const SheetFigure& figure, QPainter& painter, const QRectF& target);

  private:
    const SheetFigure* figure(const QTextFormat& format) const;

    QSizeF body_;
    std::vector<const SheetFigure*> figures_;
};

} // namespace zelvin
