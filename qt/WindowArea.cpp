#include "qt/WindowArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zelvin {

namespace {

// Room the window system takes around a window: the title bar and the borders.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

} // namespace

QSize AvailableForWindow(const QWidget& window) {
    QScreen* screen = window.parentWidget() ? window.parentWidget()->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize area = screen->availableGeometry().size();
    return QSize(area.width() - kFrameWidth, area.height() - kFrameHeight);
}

} // namespace zelvin
