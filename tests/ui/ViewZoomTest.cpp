#include "UiSession.h"

#include "document/commands/CalculationCommands.h"
#include "platform/Messages.h"
#include "qt/QPainterSurface.h"
#include "ui/LayerTableDock.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using testing::UiSession;

constexpr QRgb kBlack = 0xFF000000;

// What the window shows, at the window's own pixels.
QImage Shown(UiSession& s) {
    s.viewport()->repaint();
    QImage shown = s.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown.scaled(s.viewport()->size());
}

void CtrlWheel(UiSession& s, QPoint at, int notches) {
    QWheelEvent wheel(QPointF(at), QPointF(s.viewport()->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.viewport(), &wheel);
}

// Two layers: 100 to 340 mm (drawn from column 50 to 170) and 340 to 600 mm (170 to 300).
void TwoLayers(UiSession& s) {
    ASSERT_TRUE(s.addLayer(100, 340, "砖", 3));
    ASSERT_TRUE(s.addLayer(340, 600, "聚苯板", 4));
    s.view().invalidate();
}

TEST(ViewZoomTest, CtrlWheelZoomsAboutTheCursorAndBackToTheCanvasItself) {
    UiSession s;
    TwoLayers(s);
    CZelvinView& view = s.view();
    const QImage actual = Shown(s);
    const QImage canvasBefore = view.canvas().copy();

    const QPoint cursor(170, 400); // on the boundary between the two layers
    CtrlWheel(s, cursor, 1);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.25);
    EXPECT_EQ(s.frame.findChild<QLabel*>(QStringLiteral("zoomPane"))->text(), QStringLiteral("125%"));
    // The point under the cursor stays there.
    EXPECT_NEAR(view.toDrawing(QPointF(cursor)).x(), 170, 0.01);
    EXPECT_NEAR(view.toDrawing(QPointF(cursor)).y(), 400, 0.01);
    CtrlWheel(s, cursor, 1);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.5);
    const QImage zoomed = Shown(s);
    // The outer layer's outer side, column 300 of the drawing, is now further right.
    const int outer = static_cast<int>(std::lround(view.toWindow(QPointF(300, 400)).x()));
    ASSERT_GT(outer, 320);
    bool found = false;
    for (int x = outer - 1; x <= outer + 1; ++x)
        found = found || zoomed.pixel(x, 400) == kBlack;
    EXPECT_TRUE(found);
    EXPECT_NE(zoomed.pixel(300, 400), kBlack);
    // The canvas keeps the drawing's own pixels whatever the zoom.
    EXPECT_EQ(view.canvas(), canvasBefore);

    // Back down the same notches: the window shows the canvas itself again.
    CtrlWheel(s, cursor, -2);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
    EXPECT_FALSE(view.transformed());
    EXPECT_EQ(Shown(s), actual);
}

TEST(ViewZoomTest, AClickAtAZoomedPositionPicksTheLayerDrawnThere) {
    UiSession s;
    TwoLayers(s);
    CZelvinView& view = s.view();
    std::vector<float> picked; // the left side (from the inner surface) of each layer picked
    s.host.layer = [&](LayerForm& form) {
        picked.push_back(form.leftCoordinate);
        return LayerForm::kKeep;
    };
    view.setZoom(2.0, QPointF(0, 0));
    Shown(s);
    // Window (200, 500) is drawing (100, 250): the first layer, where at 100 % it is the second.
    QTest::mousePress(s.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(200, 500));
    // Panned with the scroll bar, the same window point is further into the drawing: (200, 250).
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + 200);
    EXPECT_NEAR(view.pan().x(), 200, 0.5);
    QTest::mousePress(s.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(200, 500));
    // Above the section (drawing y 125) nothing is picked.
    QTest::mousePress(s.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(200, 250));
    EXPECT_EQ(picked, (std::vector<float>{0, 240}));
}

TEST(ViewZoomTest, FitShowsTheWholeSectionWhateverItsWidth) {
    struct Case {
        float outerMm;
        bool zoomsIn;
    } cases[] = {{300, true}, {2900, false}};
    for (const Case& c : cases) {
        UiSession s;
        ASSERT_TRUE(s.addLayer(100, 200, "砂浆", 1));
        ASSERT_TRUE(s.addLayer(200, c.outerMm, "砖", 2));
        CZelvinView& view = s.view();
        view.invalidate();
        s.frame.action(CMainFrame::kViewZoomFit)->trigger();
        EXPECT_EQ(view.zoom() > 1.0, c.zoomsIn) << c.outerMm;
        const QRectF section = view.sectionRect();
        const QRectF window(s.viewport()->rect());
        const QRectF shown(view.toWindow(section.topLeft()), view.toWindow(section.bottomRight()));
        EXPECT_TRUE(window.contains(shown)) << c.outerMm;
        // It fills the window one way or the other.
        EXPECT_GT(std::max(shown.width() / window.width(), shown.height() / window.height()), 0.9);
        // The outer side is drawn where it is mapped to.
        const QImage image = Shown(s);
        const QPointF outer = view.toWindow(QPointF(c.outerMm / 2, 400));
        bool found = false;
        for (int x = static_cast<int>(outer.x()) - 1; x <= static_cast<int>(outer.x()) + 1; ++x)
            found = found || image.pixel(x, static_cast<int>(outer.y())) == kBlack;
        EXPECT_TRUE(found) << c.outerMm;
        // 100 % again: the drawing's own pixels from the window's corner.
        s.frame.action(CMainFrame::kViewZoomActual)->trigger();
        EXPECT_FALSE(view.transformed());
    }
}

TEST(ViewZoomTest, WhatACommandDrewIsDrawnAgainAtEveryZoom) {
    UiSession s;
    TwoLayers(s);
    CZelvinView& view = s.view();
    Shown(s);
    view.setZoom(2.0, QPointF(0, 0));
    DrawingSurface* surface = view.beginCommandSurface();
    surface->SelectObject(Brush::MakeSolid(Rgb(0, 255, 0)));
    surface->Rectangle(350, 200, 400, 250);
    view.endCommandSurface();
    // At its own pixels on the canvas, at the zoom in the window.
    EXPECT_EQ(view.canvas().pixel(375, 225), qRgb(0, 255, 0));
    EXPECT_EQ(Shown(s).pixel(750, 450), qRgb(0, 255, 0));
    // A new zoom draws it again from the record, at the new scale.
    view.setZoom(3.0, QPointF(700, 400));
    const QPoint inside = view.toWindow(QPointF(375, 225)).toPoint();
    ASSERT_NE(inside, QPoint(750, 450));
    EXPECT_EQ(Shown(s).pixel(inside), qRgb(0, 255, 0));
    // An invalidation drops it, zoomed or not.
    view.invalidate();
    EXPECT_NE(Shown(s).pixel(inside), qRgb(0, 255, 0));
}

TEST(ViewZoomTest, TheZoomCommandsStepAlongTheLadderWithinItsBounds) {
    UiSession s;
    CZelvinView& view = s.view();
    for (int i = 0; i < 20; ++i)
        s.frame.action(CMainFrame::kViewZoomIn)->trigger();
    EXPECT_DOUBLE_EQ(view.zoom(), CZelvinView::kMaxZoom);
    s.frame.updateCommandStates();
    EXPECT_FALSE(s.enabled(CMainFrame::kViewZoomIn));
    for (int i = 0; i < 20; ++i)
        s.frame.action(CMainFrame::kViewZoomOut)->trigger();
    EXPECT_DOUBLE_EQ(view.zoom(), CZelvinView::kMinZoom);
    s.frame.updateCommandStates();
    EXPECT_FALSE(s.enabled(CMainFrame::kViewZoomOut));
    EXPECT_TRUE(s.enabled(CMainFrame::kViewZoomIn));
}

// Run after run over the same window, the record keeps what can be seen: replayed over the
// construction it gives the canvas's own pixels, and it does not grow with every run.
TEST(ViewZoomTest, TheRecordOfRepeatedRunsReplaysToTheCanvasAndStaysSmall) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(QStringLiteral(ZELVIN_BIN_DIR "/samples/brick-wall.zld")));
    s.host.boundary = [](BoundaryForm& form) {
        form.OnItemchangedCityList(0);
        return true;
    };
    ASSERT_TRUE(s.frame.runCommand(kCommandBoundaryConditions));
    ScopedMessageRecorder messages;
    CZelvinView& view = s.view();
    std::size_t afterFirst = 0;
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(s.frame.runCommand(kCommandTemperature));
        if (run == 0)
            afterFirst = view.record().calls().size();
    }
    // A run draws its days over one another: the second and third add far less than the first.
    EXPECT_LT(view.record().calls().size(), afterFirst * 2);
    QImage again(view.canvas().size(), view.canvas().format());
    again.fill(Qt::white);
    {
        QPainter painter(&again);
        view.drawConstruction(painter);
        QPainterSurface surface(painter);
        view.record().Replay(surface);
    }
    EXPECT_EQ(again, view.canvas());
}

} // namespace
} // namespace zelvin
