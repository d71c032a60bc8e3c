#pragma once
#include "platform/DrawingSurface.h"

namespace zelvin {

// Forwards everything to another surface but draws a polyline line by line, through MoveTo
// and LineTo: the reference a surface's own polylines are compared with, in pixels and time.
class LineByLineSurface final : public DrawingSurface {
  public:
    explicit LineByLineSurface(DrawingSurface& target) : target_(target) {}
    Pen SelectObject(const Pen& pen) override { return target_.SelectObject(pen); }
    Brush SelectObject(const Brush& brush) override { return target_.SelectObject(brush); }
    RasterOp SetROP2(RasterOp op) override { return target_.SetROP2(op); }
    Colour SetTextColor(Colour colour) override { return target_.SetTextColor(colour); }
    void Rectangle(int l, int t, int r, int b) override { target_.Rectangle(l, t, r, b); }
    void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
    void LineTo(int x, int y) override { target_.LineTo(x, y); }
    void TextOut(int x, int y, std::string_view text) override { target_.TextOut(x, y, text); }
    bool Discards() const override { return target_.Discards(); }
    void Present() override { target_.Present(); }

  private:
    DrawingSurface& target_;
};

} // namespace zelvin
