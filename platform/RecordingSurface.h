#pragma once
#include "platform/DrawingSurface.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvin {

// A surface that records every drawing call with its arguments and the state in force when it
// was made (pen, brush, raster operation, text colour): the tests read it, and the zoomed view
// draws its canvas again from it at another scale.
class RecordingSurface final : public DrawingSurface {
  public:
    enum class Op { Rectangle, MoveTo, LineTo, TextOut, Present };

    struct Call {
        Op op;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Rectangle: l,t,r,b; MoveTo/LineTo: x1,y1 (LineTo: x2,y2 = from)
        std::string text;                   // TextOut only
        Pen pen;
        Brush brush;
        RasterOp rop;
        Colour textColour;
    };

    Pen SelectObject(const Pen& pen) override;
    Brush SelectObject(const Brush& brush) override;
    RasterOp SetROP2(RasterOp op) override;
    Colour SetTextColor(Colour colour) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view utf8) override;
    void Present() override;

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Draws every recorded call again on the target, each in the state it was made in
    // (presents left out). The target's state is restored afterwards.
    void Replay(DrawingSurface& target) const;
    // Leaves out the calls a later call paints over entirely, so that a record drawn over
    // and over (a run's days, chart after chart) keeps only what can still be seen and
    // replays to the same pixels: a shape inside a later filled rectangle, a rectangle drawn
    // again in the same place, a text drawn again at the same point, moves and presents.
    void DropHidden();

    // Every text drawn, in drawing order.
    std::vector<const Call*> texts() const;
    // The last text drawn at exactly (x, y), if any.
    std::optional<std::string> textAt(int x, int y) const;
    // The colour of the last text drawn at (x, y), if any.
    std::optional<Colour> textColourAt(int x, int y) const;
    // All texts drawn at (x, y), in order.
    std::vector<std::string> textsAt(int x, int y) const;
    // Every line segment drawn (LineTo calls), in drawing order.
    std::vector<const Call*> lines() const;
    std::vector<const Call*> rectangles() const;
    int presentCount() const;

    const Pen& currentPen() const { return pen_; }
    const Brush& currentBrush() const { return brush_; }
    RasterOp currentRop() const { return rop_; }
    Colour currentTextColour() const { return textColour_; }

  private:
    Call makeCall(Op op) const;

    std::vector<Call> calls_;
    Pen pen_{};
    Brush brush_{};
    RasterOp rop_ = RasterOp::CopyPen;
    Colour textColour_ = 0;
    int curX_ = 0, curY_ = 0;
};

} // namespace zelvin
