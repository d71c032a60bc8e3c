#pragma once
#include <QSize>

class QWidget;

namespace zelvin {

// The work area of the screen `window` (or its parent) is on, less the room the window system
// takes around a window (title bar and borders): what a window placed there may take, in
// logical pixels.
QSize AvailableForWindow(const QWidget& window);

} // namespace zelvin
