#include "platform/TeeSurface.h"

namespace zelvin {

// The old state returned is the first target's: every target is given the same calls, so
// they hold the same state.

Pen TeeSurface::SelectObject(const Pen& pen) {
    Pen old = pen;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const Pen was = targets_[i]->SelectObject(pen);
        if (i == 0)
            old = was;
    }
    return old;
}

Brush TeeSurface::SelectObject(const Brush& brush) {
    Brush old = brush;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const Brush was = targets_[i]->SelectObject(brush);
        if (i == 0)
            old = was;
    }
    return old;
}

RasterOp TeeSurface::SetROP2(RasterOp op) {
    RasterOp old = op;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const RasterOp was = targets_[i]->SetROP2(op);
        if (i == 0)
            old = was;
    }
    return old;
}

Colour TeeSurface::SetTextColor(Colour colour) {
    Colour old = colour;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const Colour was = targets_[i]->SetTextColor(colour);
        if (i == 0)
            old = was;
    }
    return old;
}

void TeeSurface::Rectangle(int left, int top, int right, int bottom) {
    for (DrawingSurface* target : targets_)
        target->Rectangle(left, top, right, bottom);
}

void TeeSurface::MoveTo(int x, int y) {
    for (DrawingSurface* target : targets_)
        target->MoveTo(x, y);
}

void TeeSurface::LineTo(int x, int y) {
    for (DrawingSurface* target : targets_)
        target->LineTo(x, y);
}

void TeeSurface::TextOut(int x, int y, std::string_view utf8) {
    for (DrawingSurface* target : targets_)
        target->TextOut(x, y, utf8);
}

void TeeSurface::Polyline(std::span<const PixelPoint> points) {
    for (DrawingSurface* target : targets_)
        target->Polyline(points);
}

void TeeSurface::Present() {
    if (present_)
        present_();
}

} // namespace zelvin
