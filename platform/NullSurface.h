/*
 * Accepts all drawing and paints nothing, yet returns the previous pen, brush, raster operation or
 * text colour, so callers that save and restore them work as usual.
 */
#pragma once
#include "platform/DrawingSurface.h"

namespace zelvin {

// A surface that discards everything; it keeps only the selected objects.
class NullSurface final : public DrawingSurface {
  public:
    Pen SelectObject(const Pen& pen) override {
        Pen old = pen_;
        pen_ = pen;
        return old;
    }
    Brush SelectObject(const Brush& brush) override {
        Brush old = brush_;
        brush_ = brush;
        return old;
    }
    RasterOp SetROP2(RasterOp op) override {
        RasterOp old = rop_;
        rop_ = op;
        return old;
    }
    Colour SetTextColor(Colour colour) override {
        Colour old = text_;
        text_ = colour;
        return old;
    }
    void Rectangle(int, int, int, int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void TextOut(int, int, std::string_view) override {}
    // Overridden because the base version would still walk through all the points.
    void Polyline(std::span<const PixelPoint>) override {}
    bool Discards() const override { return true; }

  private:
    // These starting values are the ones the base class promises for a new surface.
    Pen pen_{};
    Brush brush_{};
    RasterOp rop_ = RasterOp::CopyPen;
    Colour text_ = 0;
};

} // namespace zelvin
