#pragma once
#include <string>

namespace zelvin {

// Where the view's window lies over the 2500 x 2500 pixel drawing area, and how every scroll
// code moves it. The view owns the one it scrolls; the document's commands read it through
// their host (Host::FirstViewScroller).
// Columns count from the left end of the drawing area, rows upward from its bottom.
class ViewScroller {
  public:
    // The scroll codes of a scroll bar, numbered as the window system numbers them.
    enum Code : int {
        LineUp = 0, // line left for the horizontal bar
        LineDown = 1,
        PageUp = 2,
        PageDown = 3,
        ThumbPosition = 4,
        ThumbTrack = 5,
        Top = 6, // left end
        Bottom = 7,
        EndScroll = 8
    };

    static constexpr int kTotal = 2500; // drawing area in pixels, both ways
    static constexpr int kPage = 50;
    static constexpr int kLine = 5;

    // The first paint lays out the scrolling from the client size; later calls do nothing.
    // Returns true when the layout was made by this call.
    bool Layout(int clientWidth, int clientHeight);
    bool layoutPending() const { return layoutPending_; }

    // Update the bookkeeping for one scroll code. Returns true when the whole client area
    // must be repainted (thumb positions); the caller repaints in any case after a move.
    bool Horizontal(int code, int thumb = 0);
    bool Vertical(int code, int thumb = 0);

    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    int visibleLeft() const { return visibleLeft_; }
    int visibleRight() const { return visibleRight_; }
    int visibleBottom() const { return visibleBottom_; }
    int visibleTop() const { return visibleTop_; }
    int hScrollPos() const { return hScrollPos_; }
    int vScrollPos() const { return vScrollPos_; }
    int hScrollMax() const { return hScrollMax_; }
    int vScrollMax() const { return vScrollMax_; }

    // Status texts: the window's lower-left corner, the cursor's x and y, in millimetres.
    std::string LowerLeftText() const;
    std::string CursorXText(int mouseX) const;
    std::string CursorYText(int mouseY) const;

  private:
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int visibleLeft_ = 0;
    int visibleRight_ = 0;
    int visibleBottom_ = 0;
    int visibleTop_ = kTotal;
    int hScrollPos_ = 0;
    int vScrollPos_ = 0;
    int hScrollMax_ = 0;
    int vScrollMax_ = 0;
    bool layoutPending_ = true;
};

} // namespace zelvin
