#pragma once
#include "platform/DrawingSurface.h"

#include <functional>
#include <vector>

namespace zelvin {

// One drawing on several surfaces at once, in the same order and state on each: the view's
// canvas at its own pixels, the record a zoomed view is drawn again from, and the zoomed
// picture itself. Present calls the present callback once, not the targets'.
class TeeSurface final : public DrawingSurface {
  public:
    explicit TeeSurface(std::vector<DrawingSurface*> targets) : targets_(std::move(targets)) {}

    void setPresentCallback(std::function<void()> callback) { present_ = std::move(callback); }

    Pen SelectObject(const Pen& pen) override;
    Brush SelectObject(const Brush& brush) override;
    RasterOp SetROP2(RasterOp op) override;
    Colour SetTextColor(Colour colour) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view utf8) override;
    void Polyline(std::span<const PixelPoint> points) override;
    void Present() override;

  private:
    std::vector<DrawingSurface*> targets_;
    std::function<void()> present_;
};

} // namespace zelvin
