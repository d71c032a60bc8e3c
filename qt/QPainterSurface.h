#pragma once
#include "platform/DrawingSurface.h"
#include "qt/TextPictures.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>

#include <functional>
#include <memory>

class QPainter;
class QPaintDevice;

namespace zelvin {

// DrawingSurface on a QPainter: the view's canvas, the printer, PNG and SVG export.
// It keeps the pixel rules the model was drawn against: Rectangle leaves out its right and
// bottom edge, LineTo leaves out its end point, text is drawn with its top-left corner at
// the point over an opaque white box, hatches are drawn over an opaque white background and
// R2_WHITE turns every pen and brush pixel white. Lines are not antialiased.
class QPainterSurface final : public DrawingSurface {
  public:
    // Draws on the device with a painter of its own, active while the surface lives.
    explicit QPainterSurface(QPaintDevice* device);
    // Draws with a painter that is already active; its state is restored on destruction.
    explicit QPainterSurface(QPainter& painter);
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    Pen SelectObject(const Pen& pen) override;
    Brush SelectObject(const Brush& brush) override;
    RasterOp SetROP2(RasterOp op) override;
    Colour SetTextColor(Colour colour) override;

    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view utf8) override;
    // One-pixel solid lines in one call with one pen set-up (the same pixels as line by
    // line); dashed and wide pens line by line, as their patterns and ends depend on it.
    void Polyline(std::span<const PixelPoint> points) override;

    // Calls the present callback, if one is set (the view repaints itself from it).
    void Present() override;
    void setPresentCallback(std::function<void()> callback) { present_ = std::move(callback); }

    QPoint currentPosition() const { return position_; }
    // False when the painter could not be started on the device; drawing then does nothing.
    bool isActive() const;
    QPainter& painter() { return *painter_; }

    // Replaces the font of the texts drawn from now on (a printed page's own faces).
    void setFont(const QFont& font);
    // On an image without transform or clip, a text drawn again is copied from the pixels it
    // gave the first time (the same pixels; see TextPictures). On by default; off draws every
    // text afresh, for comparison.
    void setTextPictures(bool on) { textPicturesOn_ = on; }

    // The font every text is drawn in: a CJK sans face whose line is 20 pixels high.
    static QFont DefaultFont();
    static constexpr int kDefaultFontPixelSize = 14;

  private:
    void prepare();
    QColor penColour() const;
    bool penVisible() const;
    void applyPen(Qt::PenCapStyle cap);
    void fillArea(int left, int top, int right, int bottom); // inclusive pixel bounds

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    Pen pen_{};
    Brush brush_{};
    RasterOp rop_ = RasterOp::CopyPen;
    Colour textColour_ = 0;
    QPoint position_{0, 0};
    QFont font_;
    std::function<void()> present_;
    // The QPen last made by applyPen and what it was made for.
    QPen cachedPen_;
    Pen cachedFor_{};
    Qt::PenCapStyle cachedCap_ = Qt::FlatCap;
    QColor cachedColour_;
    bool penCacheValid_ = false;
    TextPictures textPictures_;
    bool textPicturesOn_ = true;
};

// 0x00BBGGRR to QColor.
QColor ToQColor(Colour colour);

} // namespace zelvin
