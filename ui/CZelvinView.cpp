#include "ui/CZelvinView.h"

#include "document/CZelvinDoc.h"
#include "document/Host.h"
#include "document/forms/LayerProperties.h"
#include "engine/LayerDrawing.h"
#include "engine/TempField.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/Pixel.h"
#include "platform/TeeSurface.h"
#include "qt/QPainterSurface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zelvin {

namespace {

// The window system's scroll code of a scroll bar action.
int ScrollCodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return ViewScroller::LineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return ViewScroller::LineDown;
    case QAbstractSlider::SliderPageStepSub:
        return ViewScroller::PageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return ViewScroller::PageDown;
    case QAbstractSlider::SliderToMinimum:
        return ViewScroller::Top;
    case QAbstractSlider::SliderToMaximum:
        return ViewScroller::Bottom;
    default:
        return ViewScroller::ThumbTrack;
    }
}

// What the view adds to the construction drawing: each layer's material name and thickness
// inside it where they fit, and "室 外" beyond the outer side, level with the "室 内" that
// every layer marks at the left.
void DrawLayerLabels(QPainterSurface& surface, const Rect& set, const ViewGeometry& view) {
    const int count = UsedSlots(set);
    const QFontMetrics metrics(QPainterSurface::DefaultFont());
    const int top = view.layerOriginY + 50;
    const int bottom = view.layerOriginY + 550;
    const Colour old = surface.SetTextColor(kBlack);
    int outer = 0;
    bool any = false;
    // Rounded to the nearest pixel, as the layer drawing places the outline.
    auto pixel = [&](float mm) {
        return ToPixel(mm / view.viewScale - static_cast<float>(view.visibleLeft) + 0.5f);
    };
    for (int i = 0; i < count; ++i) {
        if (IsDeletedSlot(set, i))
            continue;
        const Layer& l = set.layers[i];
        const int left = pixel(std::min(l.xLeft, l.xRight));
        const int right = pixel(std::max(l.xLeft, l.xRight));
        outer = any ? std::max(outer, right) : right;
        any = true;
        const std::string& name = l.materialName;
        const std::string thickness = Format("%g mm", static_cast<double>(l.xRight - l.xLeft));
        int y = top + 12;
        for (const std::string& text : {name, thickness}) {
            const int width = metrics.horizontalAdvance(QString::fromStdString(text));
            if (!text.empty() && width + 6 <= right - left) {
                surface.TextOut(left + (right - left - width) / 2, y, text);
                y += metrics.height() + 2;
            }
        }
    }
    if (any)
        surface.TextOut(outer + 10, (top + bottom) / 2, "室 外");
    surface.SetTextColor(old);
}

// The zoom ladder the zoom commands and the wheel step along.
constexpr std::array kZoomSteps{0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 1.0, 1.25,
                                1.5,  2.0,       3.0, 4.0,       6.0,  8.0};

// The next step of the ladder above or below `zoom` (the end of the ladder stays).
double ZoomStep(double zoom, bool up) {
    if (up) {
        for (double step : kZoomSteps)
            if (step > zoom * 1.001)
                return step;
        return kZoomSteps.back();
    }
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < zoom / 1.001)
            return *it;
    return kZoomSteps.front();
}

// Calls in the record past which a running command's drawing is compacted.
constexpr std::size_t kRecordCompactAt = 100000;

// Window pixels a notch of the wheel or a scroll bar arrow pans the zoomed picture by.
constexpr int kZoomedLine = 20;

} // namespace

CZelvinView::CZelvinView(CZelvinDoc& doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(doc) {
    setObjectName(QStringLiteral("zelvinView"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setFocusPolicy(Qt::ClickFocus);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setRange(0, ViewScroller::kTotal);
        bar->setSingleStep(ViewScroller::kLine);
        bar->setPageStep(ViewScroller::kPage);
    }
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, &CZelvinView::onHorizontalAction);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &CZelvinView::onVerticalAction);
    connect(horizontalScrollBar(), &QAbstractSlider::sliderReleased, this, [this] {
        if (!transformed())
            scrollHorizontally(ViewScroller::ThumbPosition, horizontalScrollBar()->sliderPosition());
    });
    connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this, [this] {
        if (!transformed())
            scrollVertically(ViewScroller::ThumbPosition, verticalScrollBar()->sliderPosition());
    });
    // Zoomed, the bars move the window over the zoomed picture.
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        if (syncingBars_ || !transformed())
            return;
        pan_.setX(value);
        zoomedStale_ = true;
        viewport()->update();
    });
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        if (syncingBars_ || !transformed())
            return;
        pan_.setY(value);
        zoomedStale_ = true;
        viewport()->update();
    });
    lastPresent_.start();
}

CZelvinView::~CZelvinView() = default;

void CZelvinView::writePane(int pane, const std::string& text) {
    if (status_)
        status_(pane, text);
}

void CZelvinView::notifyChanged() {
    if (changed_)
        changed_();
}

void CZelvinView::syncScrollBars() {
    if (scroller_.layoutPending())
        return;
    syncingBars_ = true;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    if (transformed()) {
        // The zoomed picture of the canvas and the section; the window's place on it is kept
        // in range even where the picture is smaller than the window.
        QRectF picture(0, 0, std::max(canvas_.width(), kCanvasMinWidth),
                       std::max(canvas_.height(), kCanvasMinHeight));
        picture |= sectionRect();
        const QRectF zoomed(picture.topLeft() * zoom_, picture.bottomRight() * zoom_);
        auto set = [](QScrollBar* bar, double low, double high, double page, double at) {
            const int lo = static_cast<int>(std::floor(std::min(low, at)));
            const int hi = static_cast<int>(std::ceil(std::max(high - page, at)));
            bar->setRange(lo, std::max(lo, hi));
            bar->setPageStep(std::max(1, static_cast<int>(page)));
            bar->setSingleStep(kZoomedLine);
            bar->setValue(static_cast<int>(std::lround(at)));
        };
        set(h, zoomed.left(), zoomed.right(), viewport()->width(), pan_.x());
        set(v, zoomed.top(), zoomed.bottom(), viewport()->height(), pan_.y());
        syncingBars_ = false;
        return;
    }
    for (QScrollBar* bar : {h, v}) {
        bar->setSingleStep(ViewScroller::kLine);
        bar->setPageStep(ViewScroller::kPage);
    }
    h->setRange(0, std::max(0, scroller_.hScrollMax()));
    v->setRange(0, std::max(0, scroller_.vScrollMax()));
    h->setSliderPosition(scroller_.hScrollPos());
    v->setSliderPosition(scroller_.vScrollPos());
    h->setValue(scroller_.hScrollPos());
    v->setValue(scroller_.vScrollPos());
    syncingBars_ = false;
}

void CZelvinView::ensureCanvasSize() {
    const QSize need(std::max(viewport()->width(), kCanvasMinWidth),
                     std::max(viewport()->height(), kCanvasMinHeight));
    if (canvas_.size() == need)
        return;
    if (commandSurface_)
        return; // never reallocate under a running command's painter
    QImage grown(need, QImage::Format_RGB32);
    grown.fill(Qt::white);
    if (!canvas_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, canvas_);
    }
    canvas_ = grown;
}

void CZelvinView::ensureLayout() {
    if (scroller_.Layout(viewport()->width(), viewport()->height())) {
        syncScrollBars();
    }
}

void CZelvinView::invalidate() {
    canvasStale_ = true;
    zoomedStale_ = true;
    drawn_ = QRect();
    beforeCommand_ = QImage();
    viewport()->update();
}

void CZelvinView::paintConstruction() {
    ensureLayout();
    ensureCanvasSize();
    if (commandSurface_)
        return;
    canvas_.fill(Qt::white);
    {
        QPainterSurface surface(&canvas_);
        drawSection(surface);
    }
    drawSelection();
    overlay_.clear();
    canvasStale_ = false;
    zoomedStale_ = true;
    writePane(1, scroller_.LowerLeftText());
}

void CZelvinView::setSelectedSlot(int slot) {
    if (slot == selected_)
        return;
    selected_ = slot;
    if (!commandSurface_)
        invalidate();
}

void CZelvinView::drawSection(QPainterSurface& surface) {
    TempField& field = doc_.field();
    const ViewGeometry view = doc_.state().viewGeometry(scroller_.visibleLeft());
    DrawLayerSet(surface, field.layerSet, view, field.showGrid);
    DrawLayerLabels(surface, field.layerSet, view);
}

void CZelvinView::drawSelection() {
    QPainter p(&canvas_);
    drawSelectionOn(p);
}

void CZelvinView::drawSelectionOn(QPainter& p) {
    const Rect& set = doc_.field().layerSet;
    if (selected_ < 0 || selected_ >= UsedSlots(set) || IsDeletedSlot(set, selected_))
        return;
    const Layer& l = set.layers[static_cast<std::size_t>(selected_)];
    const ViewGeometry view = doc_.state().viewGeometry(scroller_.visibleLeft());
    auto pixel = [&](float mm) {
        return ToPixel(mm / view.viewScale - static_cast<float>(view.visibleLeft) + 0.5f);
    };
    const int left = pixel(std::min(l.xLeft, l.xRight));
    const int right = pixel(std::max(l.xLeft, l.xRight));
    const int top = view.layerOriginY + 50;
    const int bottom = view.layerOriginY + 550;
    // A dashed frame just outside the outline: the current row of the layer table.
    p.setPen(QPen(QColor(255, 128, 0), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(left - 3, top - 3), QPoint(right + 3, bottom + 3)));
}

void CZelvinView::drawConstruction(QPainter& painter) {
    QPainterSurface surface(painter);
    drawSection(surface);
}

void CZelvinView::drawOver(const std::function<void(DrawingSurface&)>& draw) {
    ensureCanvasSize();
    QPainterSurface canvas(&canvas_);
    std::vector<DrawingSurface*> targets{&canvas, &overlay_};
    std::unique_ptr<QPainter> zoomedPainter;
    std::unique_ptr<QPainterSurface> zoomed;
    if (transformed() && !zoomedStale_) {
        zoomedPainter = std::make_unique<QPainter>(&zoomed_);
        applyZoom(*zoomedPainter);
        zoomed = std::make_unique<QPainterSurface>(*zoomedPainter);
        targets.push_back(zoomed.get());
    }
    TeeSurface tee(std::move(targets));
    draw(tee);
}

void CZelvinView::applyZoom(QPainter& painter) const {
    painter.translate(-pan_);
    painter.scale(zoom_, zoom_);
}

void CZelvinView::ensureZoomed() {
    const qreal ratio = devicePixelRatioF();
    const QSize size = viewport()->size() * ratio;
    if (!zoomedStale_ && zoomed_.size() == size)
        return;
    if (zoomedPainter_)
        return; // a running command draws on it; it is made again when the command ends
    if (canvasStale_)
        paintConstruction();
    zoomed_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    zoomed_.setDevicePixelRatio(ratio);
    zoomed_.fill(Qt::white);
    QPainter p(&zoomed_);
    applyZoom(p);
    {
        QPainterSurface surface(p);
        drawSection(surface);
    }
    drawSelectionOn(p);
    {
        QPainterSurface surface(p);
        overlay_.Replay(surface);
    }
    zoomedStale_ = false;
}

QPointF CZelvinView::toDrawing(QPointF window) const {
    return (window + pan_) / zoom_;
}

QPointF CZelvinView::toWindow(QPointF drawing) const {
    return drawing * zoom_ - pan_;
}

QPoint CZelvinView::drawingPoint(QPoint window) const {
    if (!transformed())
        return window;
    const QPointF d = toDrawing(QPointF(window));
    return QPoint(static_cast<int>(std::floor(d.x())), static_cast<int>(std::floor(d.y())));
}

QRectF CZelvinView::sectionRect() const {
    const Rect& set = doc_.field().layerSet;
    const ViewGeometry view = doc_.state().viewGeometry(scroller_.visibleLeft());
    const int count = UsedSlots(set);
    float left = 0, right = 0;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (IsDeletedSlot(set, i))
            continue;
        const Layer& l = set.layers[static_cast<std::size_t>(i)];
        const float a = std::min(l.xLeft, l.xRight) / view.viewScale - static_cast<float>(view.visibleLeft);
        const float b = std::max(l.xLeft, l.xRight) / view.viewScale - static_cast<float>(view.visibleLeft);
        left = any ? std::min(left, a) : a;
        right = any ? std::max(right, b) : b;
        any = true;
    }
    if (!any)
        return QRectF();
    // "室 内" is drawn from x = 10 whatever the layers, "室 外" just beyond the outer side.
    const QFontMetrics metrics(QPainterSurface::DefaultFont());
    const double outer = right + 10 + metrics.horizontalAdvance(QStringLiteral("室 外"));
    const double top = view.layerOriginY + 50 - 3;
    const double bottom = view.layerOriginY + 550 + 3;
    return QRectF(QPointF(std::min<double>(left, 10), top),
                  QPointF(std::max<double>(right + 3, outer), bottom));
}

void CZelvinView::setZoom(double zoom, QPointF anchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const QPointF fixed = toDrawing(anchor);
    zoom_ = zoom;
    pan_ = fixed * zoom_ - anchor;
    if (std::abs(pan_.x()) < 0.5 && std::abs(pan_.y()) < 0.5)
        pan_ = QPointF();
    zoomSettled();
}

void CZelvinView::zoomSettled() {
    zoomedStale_ = true;
    syncScrollBars();
    viewport()->update();
    if (zoomChanged_)
        zoomChanged_();
}

void CZelvinView::zoomIn() {
    setZoom(ZoomStep(zoom_, true), QRectF(viewport()->rect()).center());
}

void CZelvinView::zoomOut() {
    setZoom(ZoomStep(zoom_, false), QRectF(viewport()->rect()).center());
}

void CZelvinView::zoomToFit() {
    ensureLayout();
    QRectF want = sectionRect();
    if (!drawn_.isEmpty())
        want |= QRectF(drawn_);
    const double w = viewport()->width();
    const double h = viewport()->height();
    if (want.isEmpty() || w <= 0 || h <= 0) {
        zoomToActualSize();
        return;
    }
    const double margin = 10; // window pixels on each side
    want.adjust(-1, -1, 1, 1);
    zoom_ = std::clamp(std::min((w - 2 * margin) / want.width(), (h - 2 * margin) / want.height()), kMinZoom,
                       kMaxZoom);
    // Centred in the window.
    pan_ = want.center() * zoom_ - QPointF(w / 2, h / 2);
    zoomSettled();
}

void CZelvinView::zoomToActualSize() {
    zoom_ = 1.0;
    pan_ = QPointF();
    zoomSettled();
}

void CZelvinView::paintEvent(QPaintEvent* event) {
    if (canvasStale_ && !commandSurface_)
        paintConstruction();
    else
        ensureCanvasSize();
    QPainter p(viewport());
    if (transformed()) {
        ensureZoomed();
        p.drawImage(QPointF(0, 0), zoomed_);
        return;
    }
    const double scale = shownScale();
    if (scale < 1.0) {
        // A drawing larger than the viewport (a chart beside the layer table) is shown whole,
        // scaled down; the canvas itself keeps its pixels for the image and print outputs.
        p.fillRect(event->rect(), Qt::white);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, canvas_.width() * scale, canvas_.height() * scale), canvas_);
        return;
    }
    // Beyond the canvas (a client area grown while a command draws) the window is white.
    if (!canvas_.rect().contains(event->rect()))
        p.fillRect(event->rect(), Qt::white);
    p.drawImage(event->rect().topLeft(), canvas_, event->rect());
}

void CZelvinView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The window is repainted whole when its size changes.
    if (!commandSurface_)
        invalidate();
    zoomedStale_ = true;
    syncScrollBars();
}

void CZelvinView::scrollContentsBy(int, int) {
    // The drawing is always in client coordinates; the bookkeeping moves the window.
}

DrawingSurface* CZelvinView::beginCommandSurface() {
    if (commandSurface_)
        return commandSurface_.get();
    // A command draws over what the window shows now.
    if (canvasStale_)
        paintConstruction();
    ensureCanvasSize();
    beforeCommand_ = canvas_.copy();
    canvasSurface_ = std::make_unique<QPainterSurface>(&canvas_);
    std::vector<DrawingSurface*> targets{canvasSurface_.get(), &overlay_};
    if (transformed()) {
        ensureZoomed();
        zoomedPainter_ = std::make_unique<QPainter>(&zoomed_);
        applyZoom(*zoomedPainter_);
        zoomedSurface_ = std::make_unique<QPainterSurface>(*zoomedPainter_);
        targets.push_back(zoomedSurface_.get());
    }
    commandSurface_ = std::make_unique<TeeSurface>(std::move(targets));
    commandSurface_->setPresentCallback([this] {
        // A long run draws its days over one another; what they cover is dropped as it goes.
        if (overlay_.calls().size() > kRecordCompactAt)
            overlay_.DropHidden();
        if (lastPresent_.elapsed() >= 15)
            presentNow();
    });
    lastPresent_.restart();
    return commandSurface_.get();
}

void CZelvinView::endCommandSurface() {
    commandSurface_.reset();
    zoomedSurface_.reset();
    zoomedPainter_.reset();
    canvasSurface_.reset();
    // Run after run over the same window: only what can still be seen is kept.
    overlay_.DropHidden();
    collectDrawnArea();
    beforeCommand_ = QImage();
    viewport()->update();
}

void CZelvinView::collectDrawnArea() {
    if (beforeCommand_.size() != canvas_.size() || beforeCommand_.format() != canvas_.format())
        return;
    const int width = canvas_.width();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < canvas_.height(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(canvas_.constScanLine(y));
        const auto* was = reinterpret_cast<const QRgb*>(beforeCommand_.constScanLine(y));
        if (std::memcmp(now, was, rowBytes) == 0)
            continue;
        int x0 = 0;
        while (now[x0] == was[x0])
            ++x0;
        int x1 = width - 1;
        while (now[x1] == was[x1])
            --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (right >= 0)
        drawn_ |= QRect(QPoint(left, top), QPoint(right, bottom));
}

double CZelvinView::shownScale() const {
    if (drawn_.isEmpty())
        return 1.0;
    // The drawing from the window's corner with a small margin, as it would show unscaled.
    const int margin = 8;
    const double needW = std::min(drawn_.right() + 1 + margin, canvas_.width());
    const double needH = std::min(drawn_.bottom() + 1 + margin, canvas_.height());
    const double w = viewport()->width();
    const double h = viewport()->height();
    if (w <= 0 || h <= 0)
        return 1.0;
    return std::min({1.0, w / needW, h / needH});
}

void CZelvinView::presentNow() {
    lastPresent_.restart();
    collectDrawnArea();
    if (!isVisible())
        return;
    viewport()->repaint();
    // Let the window system show it; keyboard and mouse wait until the command ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// --- scrolling --------------------------------------------------------------------------------

void CZelvinView::onHorizontalAction(int action) {
    if (syncingBars_ || transformed())
        return;
    const int code = ScrollCodeOf(action);
    if (code == ViewScroller::ThumbTrack) {
        // While the thumb is dragged nothing moves; the position comes with the release. A
        // move without a drag ("scroll here") is a thumb position at once.
        if (!horizontalScrollBar()->isSliderDown())
            scrollHorizontally(ViewScroller::ThumbPosition, horizontalScrollBar()->sliderPosition());
        return;
    }
    scrollHorizontally(code);
    horizontalScrollBar()->setSliderPosition(scroller_.hScrollPos());
}

void CZelvinView::onVerticalAction(int action) {
    if (syncingBars_ || transformed())
        return;
    const int code = ScrollCodeOf(action);
    if (code == ViewScroller::ThumbTrack) {
        if (!verticalScrollBar()->isSliderDown())
            scrollVertically(ViewScroller::ThumbPosition, verticalScrollBar()->sliderPosition());
        return;
    }
    scrollVertically(code);
    verticalScrollBar()->setSliderPosition(scroller_.vScrollPos());
}

void CZelvinView::scrollHorizontally(int code, int thumb) {
    ensureLayout();
    scroller_.Horizontal(code, thumb);
    afterScroll();
}

void CZelvinView::scrollVertically(int code, int thumb) {
    ensureLayout();
    scroller_.Vertical(code, thumb);
    afterScroll();
}

void CZelvinView::afterScroll() {
    syncScrollBars();
    // The layers move with the columns; the whole window is drawn again.
    invalidate();
    writePane(1, scroller_.LowerLeftText());
    writePane(2, "X = ");
    writePane(3, "Y = ");
}

void CZelvinView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // With Ctrl the wheel zooms about the cursor, a step of the ladder a notch.
        const int notches = delta.y() / 120 != 0 ? delta.y() / 120 : (delta.y() > 0) - (delta.y() < 0);
        for (int i = 0; i < std::abs(notches); ++i)
            setZoom(ZoomStep(zoom_, notches > 0), event->position());
        event->accept();
        return;
    }
    if (transformed()) {
        // Zoomed, the wheel pans the picture as the bars do.
        const bool sideways = (event->modifiers() & Qt::ShiftModifier) || delta.x() != 0;
        const int amount = sideways && delta.x() != 0 ? delta.x() : delta.y();
        QScrollBar* bar = sideways ? horizontalScrollBar() : verticalScrollBar();
        bar->setValue(bar->value() - amount * 3 * kZoomedLine / 120);
        event->accept();
        return;
    }
    // Three lines a notch, as the scroll bar arrows do it.
    const bool sideways = (event->modifiers() & Qt::ShiftModifier) || delta.x() != 0;
    const int amount = sideways && delta.x() != 0 ? delta.x() : delta.y();
    const int notches = amount / 120 != 0 ? amount / 120 : (amount > 0 ? 1 : amount < 0 ? -1 : 0);
    for (int i = 0; i < std::abs(notches) * 3; ++i) {
        const int code = notches > 0 ? ViewScroller::LineUp : ViewScroller::LineDown;
        if (sideways)
            scrollHorizontally(code);
        else
            scrollVertically(code);
    }
    event->accept();
}

// --- mouse editing ----------------------------------------------------------------------------

void CZelvinView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        leftButtonDown(p);
    else if (event->button() == Qt::RightButton)
        rightButtonDown(p);
    event->accept();
}

void CZelvinView::mouseMoveEvent(QMouseEvent* event) {
    mouseMoved(event->position().toPoint());
    event->accept();
}

void CZelvinView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        leftButtonUp(event->position().toPoint());
    event->accept();
}

void CZelvinView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void CZelvinView::leftButtonDown(QPoint window) {
    ensureLayout();
    const QPoint p = drawingPoint(window);
    ProcessState& state = doc_.state();
    if (state.createMode) {
        viewport()->setCursor(Qt::CrossCursor);
        dragAnchor_ = dragLast_ = p;
        dragging_ = true; // the press grabs the mouse until the release
        if (canvasStale_)
            paintConstruction();
    } else if (state.modifyMode) {
        pickLayer(p);
    }
}

void CZelvinView::mouseMoved(QPoint window) {
    ensureLayout();
    const QPoint p = drawingPoint(window);
    writePane(2, scroller_.CursorXText(p.x()));
    writePane(3, scroller_.CursorYText(p.y()));
    if (doc_.state().createMode && dragging_ && p != dragLast_)
        drawRubberBand(p);
}

void CZelvinView::leftButtonUp(QPoint window) {
    const QPoint p = drawingPoint(window);
    if (doc_.state().createMode && dragging_)
        createLayer(p);
}

void CZelvinView::rightButtonDown(QPoint window) {
    ensureLayout();
    pickLayer(drawingPoint(window));
}

void CZelvinView::drawRubberBand(QPoint p) {
    const ProcessState& state = doc_.state();
    const int material = std::clamp(state.selectedRecentMaterial, 0, 9);
    drawOver([&](DrawingSurface& surface) {
        surface.SelectObject(Pen{PenStyle::Solid, 1, state.colourTable[material]});
        // Erase the previous band and its label: everything comes out white. The cursor's
        // "Y = " status text, at least as wide as the label, covers the label.
        surface.SetROP2(RasterOp::White);
        const Colour oldText = surface.SetTextColor(kWhite);
        surface.TextOut(dragLast_.x() + 5, dragLast_.y() - 5, scroller_.CursorYText(p.y()));
        // The label itself too, should a short status text leave some of it.
        surface.TextOut(dragLast_.x() + 5, dragLast_.y() - 5, Format("%4d", dragLast_.x() - dragAnchor_.x()));
        surface.Rectangle(dragAnchor_.x(), dragAnchor_.y(), dragLast_.x(), dragLast_.y());
        // The new band, filled with the white brush, and its width in red.
        surface.SetROP2(RasterOp::CopyPen);
        surface.Rectangle(dragAnchor_.x(), dragAnchor_.y(), p.x(), p.y());
        surface.SetTextColor(kRed);
        surface.TextOut(p.x() + 5, p.y() - 5, Format("%4d", p.x() - dragAnchor_.x()));
        surface.SetTextColor(oldText);
    });
    dragLast_ = p;
    viewport()->update();
}

void CZelvinView::highlight(int slot) {
    drawOver([&](DrawingSurface& surface) {
        DrawLayerHighlight(surface, doc_.field().layerSet.layers[static_cast<std::size_t>(slot)],
                           doc_.state().viewGeometry(scroller_.visibleLeft()));
    });
    viewport()->update();
}

void CZelvinView::createLayer(QPoint p) {
    ProcessState& state = doc_.state();
    state.createMode = false;
    dragging_ = false;
    viewport()->setCursor(Qt::ArrowCursor);

    // The drawn layer and its confirmation in the layer dialog are one edit.
    doc_.BeginCompound("添加构造层");
    const NewLayer fresh = MakeNewLayer(doc_.field().layerSet, p.x() - dragAnchor_.x(), state);
    const int slot = doc_.AppendLayer(fresh.record, fresh.flags);
    if (slot >= 0) {
        // The construction with the new layer, and the new layer picked out while its
        // properties are open.
        paintConstruction();
        highlight(slot);
        notifyChanged();
        layerProperties(slot);
    }
    // A full layer set made nothing; the band goes away.
    doc_.EndCompound();
    invalidate();
    notifyChanged();
}

void CZelvinView::pickLayer(QPoint p) {
    TempField& field = doc_.field();
    const int count = UsedSlots(field.layerSet);
    int hit = -1;
    for (int i = 0; i < count; ++i) {
        if (!IsDeletedSlot(field.layerSet, i) && HitTest(i, p) == 1) {
            hit = i;
            break;
        }
    }
    if (hit < 0)
        return;
    if (canvasStale_)
        paintConstruction();
    highlight(hit);
    if (picked_)
        picked_(hit);
    layerProperties(hit);
    invalidate();
    notifyChanged();
}

int CZelvinView::layerProperties(int slot) {
    if (!host_)
        return 0;
    return EditLayerProperties(doc_, slot, *host_);
}

int CZelvinView::HitTest(int slot, QPoint p) const {
    const Rect& set = doc_.field().layerSet;
    if (!IsUsedSlot(set, slot))
        return 0;
    const Layer& layer = set.layers[static_cast<std::size_t>(slot)];
    // Where the drawing puts the layer (see DrawLayer), truncated as the picking always was.
    const ViewGeometry view = doc_.state().viewGeometry(scroller_.visibleLeft());
    const float left = static_cast<float>(view.visibleLeft);
    const float originY = static_cast<float>(view.layerOriginY);
    const int xl = static_cast<int>(layer.xLeft / view.viewScale - left);
    const int xr = static_cast<int>(layer.xRight / view.viewScale - left);
    const int yt = static_cast<int>(originY + layer.yTop);
    const int yb = static_cast<int>(originY + layer.yBottom);
    return std::min(xl, xr) < p.x() && p.x() < std::max(xl, xr) && std::min(yt, yb) < p.y() &&
                   p.y() < std::max(yt, yb)
               ? 1
               : 0;
}

} // namespace zelvin
