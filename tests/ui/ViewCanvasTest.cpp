#include "UiSession.h"

#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "platform/DrawingSurface.h"
#include "platform/Messages.h"
#include "ui/LayerTableDock.h"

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

// A computed brick wall in a window the size of a laptop screen, with the layer table open.
void ComputedWallAt1366(UiSession& s) {
    s.frame.resize(1366, 740);
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.frame.layerTable()->isVisible());
    ASSERT_TRUE(s.addLayer(100, 120, "石灰砂浆", 1));
    ASSERT_TRUE(s.addLayer(120, 360, "重砂浆粘土砖砌体", 2));
    s.host.boundary = [](BoundaryForm& form) {
        form.OnItemchangedCityList(0);
        return true;
    };
    ASSERT_TRUE(s.frame.runCommand(kCommandBoundaryConditions));
    ScopedMessageRecorder messages;
    ASSERT_TRUE(s.frame.runCommand(kCommandTemperature));
    ASSERT_EQ(s.doc.field().fieldComputed, 1);
}

TEST(ViewCanvasTest, EveryChartIsShownWholeBesideTheLayerTable) {
    for (std::string_view command : {kCommandIndoorSide, kCommandOutdoorSide}) {
        UiSession s;
        ComputedWallAt1366(s);
        CZelvinView& view = s.view();
        ASSERT_LT(s.viewport()->width(), 1500) << "the table leaves the view narrower than a chart";
        ScopedMessageRecorder messages;
        ASSERT_TRUE(s.frame.runCommand(command)) << command;
        // The chart reaches beyond the viewport on the canvas; all of it is shown.
        const QRect drawn = view.drawnArea();
        EXPECT_GT(drawn.right(), s.viewport()->width()) << command;
        const double scale = view.shownScale();
        EXPECT_LT(scale, 1.0);
        EXPECT_LE((drawn.right() + 1) * scale, s.viewport()->width()) << command;
        EXPECT_LE((drawn.bottom() + 1) * scale, s.viewport()->height()) << command;
        // What the window shows is the canvas scaled: the chart's rightmost ink is there.
        const QImage shown = s.viewport()->grab().toImage();
        const int x = static_cast<int>(drawn.right() * scale);
        bool ink = false;
        for (int px = std::max(0, x - 3); px <= std::min(shown.width() - 1, x + 1) && !ink; ++px)
            for (int y = 0; y < shown.height() && !ink; ++y)
                ink = qGray(shown.pixel(px, y)) < 230;
        EXPECT_TRUE(ink) << command;
        // The canvas keeps the chart's own pixels.
        EXPECT_EQ(view.canvas().width(), std::max(CZelvinView::kCanvasMinWidth, s.viewport()->width()));

        // The construction, once repainted, is shown at its own size again.
        view.invalidate();
        s.viewport()->repaint();
        EXPECT_EQ(view.shownScale(), 1.0);
    }
}

TEST(ViewCanvasTest, ADrawingThatFitsIsShownAtItsOwnSize) {
    UiSession s;
    CZelvinView& view = s.view();
    DrawingSurface* surface = view.beginCommandSurface();
    surface->SelectObject(Brush::MakeSolid(Rgb(0, 255, 0)));
    surface->Rectangle(600, 200, 700, 300);
    view.endCommandSurface();
    EXPECT_EQ(view.drawnArea(), QRect(QPoint(600, 200), QPoint(699, 299)));
    EXPECT_EQ(view.shownScale(), 1.0);
}

} // namespace
} // namespace zelvin
