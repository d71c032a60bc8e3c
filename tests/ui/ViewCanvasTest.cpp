#include "UiSession.h"

#include "platform/DrawingSurface.h"

#include <QPaintEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zelvin {
namespace {

using testing::UiSession;

// Counts the paints of a widget that happen while the view's command surface is out.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(CZelvinView& view) : view_(view) { view.viewport()->installEventFilter(this); }
    int duringCommand = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && view_.commandRunning())
            ++duringCommand;
        return false;
    }

  private:
    CZelvinView& view_;
};

TEST(ViewCanvasTest, ACommandsDrawingIsPresentedWhileItRunsAndStaysUntilTheViewIsInvalidated) {
    UiSession s;
    CZelvinView& view = s.view();
    view.invalidate();
    s.viewport()->repaint();
    PaintCounter counter(view);

    DrawingSurface* surface = view.beginCommandSurface();
    ASSERT_NE(surface, nullptr);
    surface->SelectObject(Brush::MakeSolid(Rgb(0, 255, 0)));
    surface->Rectangle(600, 200, 700, 300);
    // A long run presents as it goes (at most about 60 times a second).
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    surface->Present();
    EXPECT_GE(counter.duringCommand, 1);
    view.endCommandSurface();

    // Painting again shows the drawing; the construction comes back only on invalidation.
    s.viewport()->repaint();
    EXPECT_EQ(view.canvas().pixel(650, 250), qRgb(0, 255, 0));
    view.invalidate();
    s.viewport()->repaint();
    EXPECT_EQ(view.canvas().pixel(650, 250), qRgb(255, 255, 255));
    EXPECT_GE(view.canvas().width(), CZelvinView::kCanvasMinWidth);
    EXPECT_GE(view.canvas().height(), CZelvinView::kCanvasMinHeight);
}

} // namespace
} // namespace zelvin
