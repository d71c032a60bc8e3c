#include "platform/RecordingSurface.h"

namespace zelvin {

RecordingSurface::Call RecordingSurface::makeCall(Op op) const {
    Call c{};
    c.op = op;
    c.pen = pen_;
    c.brush = brush_;
    c.rop = rop_;
    c.textColour = textColour_;
    return c;
}

Pen RecordingSurface::SelectObject(const Pen& pen) {
    Pen old = pen_;
    pen_ = pen;
    return old;
}

Brush RecordingSurface::SelectObject(const Brush& brush) {
    Brush old = brush_;
    brush_ = brush;
    return old;
}

RasterOp RecordingSurface::SetROP2(RasterOp op) {
    RasterOp old = rop_;
    rop_ = op;
    return old;
}

Colour RecordingSurface::SetTextColor(Colour colour) {
    Colour old = textColour_;
    textColour_ = colour;
    return old;
}

void RecordingSurface::Rectangle(int left, int top, int right, int bottom) {
    Call c = makeCall(Op::Rectangle);
    c.x1 = left;
    c.y1 = top;
    c.x2 = right;
    c.y2 = bottom;
    calls_.push_back(std::move(c));
}

void RecordingSurface::MoveTo(int x, int y) {
    Call c = makeCall(Op::MoveTo);
    c.x1 = x;
    c.y1 = y;
    calls_.push_back(std::move(c));
    curX_ = x;
    curY_ = y;
}

void RecordingSurface::LineTo(int x, int y) {
    Call c = makeCall(Op::LineTo);
    c.x1 = x;
    c.y1 = y;
    c.x2 = curX_;
    c.y2 = curY_;
    calls_.push_back(std::move(c));
    curX_ = x;
    curY_ = y;
}

void RecordingSurface::TextOut(int x, int y, std::string_view utf8) {
    Call c = makeCall(Op::TextOut);
    c.x1 = x;
    c.y1 = y;
    c.text = std::string(utf8);
    calls_.push_back(std::move(c));
}

void RecordingSurface::Replay(DrawingSurface& target) const {
    if (calls_.empty())
        return;
    // The state of the first call, then only what changes.
    const Call& first = calls_.front();
    const Pen oldPen = target.SelectObject(first.pen);
    const Brush oldBrush = target.SelectObject(first.brush);
    const RasterOp oldRop = target.SetROP2(first.rop);
    const Colour oldText = target.SetTextColor(first.textColour);
    Pen pen = first.pen;
    Brush brush = first.brush;
    RasterOp rop = first.rop;
    Colour text = first.textColour;
    for (const Call& c : calls_) {
        if (c.op == Op::Present)
            continue;
        if (!(c.pen == pen))
            target.SelectObject(pen = c.pen);
        if (!(c.brush == brush))
            target.SelectObject(brush = c.brush);
        if (c.rop != rop)
            target.SetROP2(rop = c.rop);
        if (c.textColour != text)
            target.SetTextColor(text = c.textColour);
        switch (c.op) {
        case Op::Rectangle:
            target.Rectangle(c.x1, c.y1, c.x2, c.y2);
            break;
        case Op::MoveTo:
            target.MoveTo(c.x1, c.y1);
            break;
        case Op::LineTo:
            target.LineTo(c.x1, c.y1);
            break;
        case Op::TextOut:
            target.TextOut(c.x1, c.y1, c.text);
            break;
        case Op::Present:
            break;
        }
    }
    target.SelectObject(oldPen);
    target.SelectObject(oldBrush);
    target.SetROP2(oldRop);
    target.SetTextColor(oldText);
}

void RecordingSurface::Present() {
    calls_.push_back(makeCall(Op::Present));
}

std::vector<const RecordingSurface::Call*> RecordingSurface::texts() const {
    std::vector<const Call*> out;
    for (const Call& c : calls_)
        if (c.op == Op::TextOut)
            out.push_back(&c);
    return out;
}

std::optional<std::string> RecordingSurface::textAt(int x, int y) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->op == Op::TextOut && it->x1 == x && it->y1 == y)
            return it->text;
    return std::nullopt;
}

std::optional<Colour> RecordingSurface::textColourAt(int x, int y) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->op == Op::TextOut && it->x1 == x && it->y1 == y)
            return it->textColour;
    return std::nullopt;
}

std::vector<std::string> RecordingSurface::textsAt(int x, int y) const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.op == Op::TextOut && c.x1 == x && c.y1 == y)
            out.push_back(c.text);
    return out;
}

std::vector<const RecordingSurface::Call*> RecordingSurface::lines() const {
    std::vector<const Call*> out;
    for (const Call& c : calls_)
        if (c.op == Op::LineTo)
            out.push_back(&c);
    return out;
}

std::vector<const RecordingSurface::Call*> RecordingSurface::rectangles() const {
    std::vector<const Call*> out;
    for (const Call& c : calls_)
        if (c.op == Op::Rectangle)
            out.push_back(&c);
    return out;
}

int RecordingSurface::presentCount() const {
    int n = 0;
    for (const Call& c : calls_)
        if (c.op == Op::Present)
            ++n;
    return n;
}

} // namespace zelvin
