/*
 * Keeps drawing calls in a list instead of painting them, so they can be thinned out, replayed on
 * another surface or searched. Each call carries the pen, brush, raster operation and text colour
 * in force when it was made, and a line also carries its starting point. This lets DropHidden
 * remove calls without disturbing the rest, and lets Replay rebuild state and position from
 * whatever remains. The lookup methods read the same list, so after DropHidden they see only the
 * calls that were kept.
 */
#include "platform/RecordingSurface.h"

#include <algorithm>
#include <set>
#include <tuple>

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

// Selecting records no call of its own; the new pen shows only in the calls made after it.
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
    // The end point goes in x1, y1 and the start in x2, y2: MoveTo(10, 20) then LineTo(50, 20)
    // stores 50, 20, 10, 20.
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
    // Copied, as the caller's text may be gone by the time of the replay.
    c.text = std::string(utf8);
    calls_.push_back(std::move(c));
}

// Draws the list on the target and then reselects what the target had before. The current position
// is not restored, and recorded Present calls are not passed on.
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
    // Until the first move or line the target's position is unknown, so a leading line gets a
    // MoveTo first.
    bool positioned = false;
    int atX = 0, atY = 0;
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
            // A line starts where it was drawn from, whatever moves were left out.
            if (!positioned || atX != c.x2 || atY != c.y2)
                target.MoveTo(c.x2, c.y2);
            target.LineTo(c.x1, c.y1);
            break;
        case Op::TextOut:
            target.TextOut(c.x1, c.y1, c.text);
            break;
        case Op::Present:
            break;
        }
        // Only moves and lines change the tracked position. For a path 0,0 to 5,0 to 5,5 the
        // second line starts where the first ended, so no extra MoveTo is sent.
        if (c.op == Op::MoveTo || c.op == Op::LineTo) {
            positioned = true;
            atX = c.x1;
            atY = c.y1;
        }
    }
    target.SelectObject(oldPen);
    target.SelectObject(oldBrush);
    target.SetROP2(oldRop);
    target.SetTextColor(oldText);
}

namespace {

struct Box {
    int left, top, right, bottom; // inclusive pixels
    bool inside(const Box& o) const {
        return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
};

// A width of 0 counts as one pixel; a null pen draws no outline and reaches nowhere.
int PenReach(const Pen& pen) {
    return pen.style == PenStyle::Null ? 0 : std::max(1, pen.width);
}

// Every pixel a call may touch (a wide pen reaches past its line).
Box Reach(const RecordingSurface::Call& c) {
    // Deliberately generous: a line from 10,20 to 50,20 with width 1 gives columns 9..51 and rows
    // 19..21. Too large a box only keeps a call that could have been dropped, while too small a
    // one would lose visible pixels.
    const int w = PenReach(c.pen);
    return Box{std::min(c.x1, c.x2) - w, std::min(c.y1, c.y2) - w, std::max(c.x1, c.x2) + w,
               std::max(c.y1, c.y2) + w};
}

} // namespace

// Removes calls that later ones paint over, leaving the survivors in their original order. Going
// backwards means that everything gathered so far is drawn after the call being tested.
void RecordingSurface::DropHidden() {
    // From the last call back: what the later calls paint over entirely.
    std::vector<Box> covers; // interiors of filled rectangles, each once
    std::set<std::tuple<int, int, int, int>>
        rectangles; // places of later filled rectangles with a solid outline
    std::set<std::tuple<int, int, std::string>> texts; // later texts: their box is opaque
    std::vector<bool> keep(calls_.size(), false);
    for (std::size_t k = calls_.size(); k-- > 0;) {
        const Call& c = calls_[k];
        bool hidden = false;
        switch (c.op) {
        case Op::MoveTo:
        case Op::Present:
            // Replay supplies the moves its lines need, so none are kept. Present calls go as
            // well, so presentCount gives 0 afterwards.
            hidden = true;
            break;
        case Op::TextOut:
            // emplace fails when the same text at the same point comes later, so the last one
            // survives. Text is not tested against the covers, so it stays even under a later
            // rectangle.
            hidden = !texts.emplace(c.x1, c.y1, c.text).second;
            break;
        case Op::LineTo:
        case Op::Rectangle: {
            const Box reach = Reach(c);
            const auto place = std::make_tuple(c.x1, c.y1, c.x2, c.y2);
            hidden = std::any_of(covers.begin(), covers.end(), [&](const Box& b) { return reach.inside(b); });
            // The cover test misses an exact repeat: Rectangle(10, 10, 50, 30) with a solid pen
            // covers columns 10..49, but the reach of the same call is 9..51. A wider pen would
            // paint outside the later outline, hence the limit on the width.
            if (c.op == Op::Rectangle && !hidden && rectangles.count(place) != 0 &&
                (c.pen.style == PenStyle::Null || c.pen.width <= 1))
                hidden = true; // drawn again in the same place with a solid outline of one pixel or more
            if (c.op == Op::Rectangle && c.brush.kind != Brush::Kind::Null) {
                // Filled (hatches lie on an opaque background): with a solid outline every pixel
                // of the rectangle is painted (its right and bottom edge left out), else the
                // inside of the outline.
                const int w = c.pen.style == PenStyle::Solid ? 0 : std::max(1, PenReach(c.pen));
                Box area{std::min(c.x1, c.x2) + w, std::min(c.y1, c.y2) + w, std::max(c.x1, c.x2) - 1 - w,
                         std::max(c.y1, c.y2) - 1 - w};
                // A narrow rectangle may have nothing left inside its outline and then covers
                // nothing.
                if (area.left <= area.right && area.top <= area.bottom) {
                    // Side by side with another (the layers of a section): one cover.
                    for (bool merged = true; merged;) {
                        merged = false;
                        for (std::size_t i = 0; i < covers.size(); ++i) {
                            const Box& b = covers[i];
                            // Columns 10..49 and 50..89 with equal rows join into 10..89, which
                            // can hide a line crossing the seam that neither hides alone. Equal
                            // rows or columns are required because the box around two offset
                            // rectangles would include corners nobody painted.
                            const bool rows = b.top == area.top && b.bottom == area.bottom &&
                                              b.right + 1 >= area.left && area.right + 1 >= b.left;
                            const bool columns = b.left == area.left && b.right == area.right &&
                                                 b.bottom + 1 >= area.top && area.bottom + 1 >= b.top;
                            if (rows || columns || area.inside(b) || b.inside(area)) {
                                // Computed before the erase, since b refers to the element being
                                // removed.
                                area = Box{std::min(area.left, b.left), std::min(area.top, b.top),
                                           std::max(area.right, b.right), std::max(area.bottom, b.bottom)};
                                covers.erase(covers.begin() + static_cast<std::ptrdiff_t>(i));
                                // The grown area may now touch a cover that was already passed
                                // over, so the search starts again.
                                merged = true;
                                break;
                            }
                        }
                    }
                    covers.push_back(area);
                }
                if (c.pen.style == PenStyle::Solid && c.pen.width >= 1)
                    rectangles.insert(place);
            }
            break;
        }
        }
        keep[k] = !hidden;
    }
    std::vector<Call> kept;
    kept.reserve(static_cast<std::size_t>(std::count(keep.begin(), keep.end(), true)));
    for (std::size_t k = 0; k < calls_.size(); ++k)
        if (keep[k])
            kept.push_back(std::move(calls_[k]));
    calls_ = std::move(kept);
}

void RecordingSurface::Present() {
    calls_.push_back(makeCall(Op::Present));
}

// The pointers refer to elements of calls_, so recording another call or running DropHidden may
// leave them dangling. The same holds for lines() and rectangles().
std::vector<const RecordingSurface::Call*> RecordingSurface::texts() const {
    std::vector<const Call*> out;
    for (const Call& c : calls_)
        if (c.op == Op::TextOut)
            out.push_back(&c);
    return out;
}

// Searches from the end, so the text drawn last at that exact point is returned; nullopt means
// none was drawn there, which differs from an empty text.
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

// Gives the whole succession of texts at the point, oldest first, where textAt gives just the
// last.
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
