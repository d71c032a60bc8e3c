#pragma once
#include "platform/Colour.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace zelvin {

// Pen styles with the numbering of a layer record's outline style byte.
enum class PenStyle : int {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Null = 5,
    InsideFrame = 6
};

// The six standard hatches, numbered as the drawing interface numbers them.
enum class HatchStyle : int {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2, // top left to bottom right
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5
};

enum class RasterOp : int { CopyPen = 13, White = 16 };

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Colour colour = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    enum class Kind : int { Solid, Hatch, Null };
    Kind kind = Kind::Solid;
    HatchStyle hatch = HatchStyle::Horizontal;
    Colour colour = Rgb(255, 255, 255);
    friend bool operator==(const Brush&, const Brush&) = default;

    static Brush MakeSolid(Colour c) { return Brush{Kind::Solid, HatchStyle::Horizontal, c}; }
    static Brush MakeHatch(HatchStyle h, Colour c) { return Brush{Kind::Hatch, h, c}; }
};

// The device context the model draws on. Coordinates are pixels, origin at the top left,
// y downward. Rectangle leaves out its right and bottom edge, LineTo its end point.
// Text is UTF-8, drawn with its top-left corner at the point on an opaque white background.
// A new surface has a black solid pen of width 1, a white solid brush, R2_COPYPEN and black text.
class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // Select a pen or brush; the previously selected one is returned so it can be reselected.
    virtual Pen SelectObject(const Pen& pen) = 0;
    virtual Brush SelectObject(const Brush& brush) = 0;
    virtual RasterOp SetROP2(RasterOp op) = 0;
    virtual Colour SetTextColor(Colour colour) = 0;

    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void TextOut(int x, int y, std::string_view utf8) = 0;

    // Moves to the first point and draws a line to each next one, as MoveTo and LineTo would
    // (the current position ends at the last point). A surface may draw them as one
    // polyline where that gives the same pixels.
    virtual void Polyline(std::span<const PixelPoint> points) {
        if (points.empty())
            return;
        MoveTo(points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i)
            LineTo(points[i].x, points[i].y);
    }

    // True for a surface that keeps nothing drawn: callers may skip the drawing (and the
    // formatting of its texts) altogether.
    virtual bool Discards() const { return false; }

    // Let the screen show what has been drawn so far (long runs call this as they go).
    virtual void Present() {}
};

} // namespace zelvin
