#pragma once
#include "document/ViewScroller.h"
#include "platform/RecordingSurface.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <string>

class QPainter;

namespace zelvin {

class CZelvinDoc;
class Host;
class QPainterSurface;
class DrawingSurface;
class TeeSurface;

// The one view of the main window. It owns a canvas image the size of its client area (at
// least 1500 x 700 so the charts fit): painting shows the canvas; invalidating repaints the
// construction onto it; a drawing command gets a surface on the canvas, and what it draws
// stays until the next invalidation. Scrolling moves the window over the 2500 x 2500 pixel
// drawing area by the view's own bookkeeping; the drawing is always in client coordinates.
// Zoomed, the window shows the same drawing at another scale: the construction and everything
// drawn on the canvas since (recorded as it is drawn) are drawn again at that scale, so texts
// and lines stay sharp, and the mouse is mapped back to the drawing's pixels. The canvas keeps
// the drawing's own pixels at every zoom.
class CZelvinView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    static constexpr int kCanvasMinWidth = 1500;
    static constexpr int kCanvasMinHeight = 700;

    explicit CZelvinView(CZelvinDoc& doc, QWidget* parent = nullptr);
    ~CZelvinView() override;

    // The host whose dialogs the mouse editing runs (the desktop host of the main frame).
    void setHost(Host* host) { host_ = host; }
    // Where the view writes its status-bar panes (pane index, UTF-8 text).
    void setStatusWriter(std::function<void(int, const std::string&)> writer) { status_ = std::move(writer); }
    // Called after the mouse editing changed the document (for the frame's command states).
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }
    // The layer framed as the current one (the layer table's current row), -1 for none.
    void setSelectedSlot(int slot);
    // Called with the slot of a layer picked with the mouse, before its properties open.
    void setPickListener(std::function<void(int)> listener) { picked_ = std::move(listener); }

    // Repaint the construction at the next paint (what the drawing commands drew is lost).
    void invalidate();
    // The first paint's layout, if it has not happened yet, from the current client size.
    void ensureLayout();
    // Repaints the construction onto the canvas at once (the paint of the view's drawing).
    void paintConstruction();

    // A surface on the canvas for one drawing command; the view presents it while the
    // command runs and when it ends. Only one at a time.
    DrawingSurface* beginCommandSurface();
    void endCommandSurface();
    bool commandRunning() const { return commandSurface_ != nullptr; }

    // The construction as it is printed: the layer drawing on any painter.
    void drawConstruction(QPainter& painter);

    const ViewScroller& scroller() const { return scroller_; }
    const QImage& canvas() const { return canvas_; }
    // What the last drawing command changed on the canvas (empty when nothing, or after an
    // invalidation), and the scale the viewport shows the canvas at: below 1 when that
    // drawing would not fit the viewport, so a chart is always seen whole.
    QRect drawnArea() const { return drawn_; }
    double shownScale() const;
    // Map a scroll bar action (QAbstractSlider::SliderAction) to the view's scroll codes.
    void scrollHorizontally(int code, int thumb = 0);
    void scrollVertically(int code, int thumb = 0);

    // The zoom: the window shows the drawing's pixel (x, y) at (x, y) * zoom() - pan(). At 1
    // with no pan the window shows the canvas itself.
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 8.0;
    double zoom() const { return zoom_; }
    QPointF pan() const { return pan_; }
    bool transformed() const { return zoom_ != 1.0 || !pan_.isNull(); }
    // Sets the scale (held to its bounds), keeping the drawing's point under `anchor` (window
    // pixels) where it is.
    void setZoom(double zoom, QPointF anchor);
    // One step of the zoom ladder up or down, about the window's centre.
    void zoomIn();
    void zoomOut();
    // The whole section, and what the last command drew, in the window.
    void zoomToFit();
    // The drawing's own pixels from the window's corner.
    void zoomToActualSize();
    // Called after the zoom changed (the frame's command states and zoom pane).
    void setZoomListener(std::function<void()> listener) { zoomChanged_ = std::move(listener); }
    // Window pixels to the drawing's pixels and back.
    QPointF toDrawing(QPointF window) const;
    QPointF toWindow(QPointF drawing) const;
    // Where the section is drawn (drawing pixels, its labels included); empty with no layer.
    QRectF sectionRect() const;
    // What the zoomed picture is drawn again from: the calls drawn over the construction.
    const RecordingSurface& record() const { return overlay_; }

    // The mouse editing, callable directly (tests, scripts): window pixels of the client area,
    // mapped through the zoom.
    void leftButtonDown(QPoint p);
    void mouseMoved(QPoint p);
    void leftButtonUp(QPoint p);
    void rightButtonDown(QPoint p);
    // 1 when slot `slot` is live and p (drawing pixels) lies strictly inside its drawn rectangle.
    int HitTest(int slot, QPoint p) const;
    bool dragging() const { return dragging_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click is not a press of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void onHorizontalAction(int action);
    void onVerticalAction(int action);
    void afterScroll();
    void syncScrollBars();
    void writePane(int pane, const std::string& text);
    void ensureCanvasSize();
    void presentNow();
    // Widens drawnArea() by the pixels that differ from the canvas the command began on.
    void collectDrawnArea();
    void drawRubberBand(QPoint p);
    void drawSelection();
    void drawSelectionOn(QPainter& painter);
    // The construction with its labels on a surface (canvas, zoomed picture, printer).
    void drawSection(QPainterSurface& surface);
    // Draws over the canvas and records it (and on the zoomed picture when zoomed).
    void drawOver(const std::function<void(DrawingSurface&)>& draw);
    // The zoomed picture: the construction, the selection and the record at the zoom.
    void ensureZoomed();
    void applyZoom(QPainter& painter) const;
    QPoint drawingPoint(QPoint window) const;
    void zoomSettled();
    void createLayer(QPoint p);
    void pickLayer(QPoint p);
    void highlight(int slot);
    // Runs the layer dialog for the slot; the document applies its outcome. 1 when changed
    // or deleted.
    int layerProperties(int slot);
    void notifyChanged();

    CZelvinDoc& doc_;
    Host* host_ = nullptr;
    std::function<void(int, const std::string&)> status_;
    std::function<void()> changed_;
    std::function<void(int)> picked_;
    int selected_ = -1;
    ViewScroller scroller_;
    QImage canvas_;
    bool canvasStale_ = true;
    std::unique_ptr<QPainterSurface> canvasSurface_;
    std::unique_ptr<QPainter> zoomedPainter_;
    std::unique_ptr<QPainterSurface> zoomedSurface_;
    std::unique_ptr<TeeSurface> commandSurface_;
    // Everything drawn on the canvas after the construction, until the next invalidation.
    RecordingSurface overlay_;
    QImage zoomed_;
    bool zoomedStale_ = true;
    double zoom_ = 1.0;
    QPointF pan_;
    std::function<void()> zoomChanged_;
    QImage beforeCommand_;
    QRect drawn_;
    QElapsedTimer lastPresent_;
    bool syncingBars_ = false;

    QPoint dragAnchor_;
    QPoint dragLast_;
    bool dragging_ = false;
};

} // namespace zelvin
