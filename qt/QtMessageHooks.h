#pragma once
#include "platform/Messages.h"

#include <string_view>

class QMessageBox;
class QSize;
class QWidget;

namespace zelvin {

// Routes the calling thread's messages to modal message boxes (caption "Zelvin", one OK
// button) and its wait cursor to the application's override cursor, while it lives. The
// previous hooks come back on destruction. Needs a QApplication; install on the GUI thread.
class QtMessageHooks {
  public:
    QtMessageHooks();
    ~QtMessageHooks();
    QtMessageHooks(const QtMessageHooks&) = delete;
    QtMessageHooks& operator=(const QtMessageHooks&) = delete;

    // The box itself: modal over `parent` (or over the active window when null), with the
    // icon of `kind`.
    static void ShowMessageBox(std::string_view utf8, QWidget* parent = nullptr,
                               MessageKind kind = MessageKind::information);
    // A box whose text would make it taller than `available` shows its text in a scrolled
    // pane, so the box and its button stay on screen; a box that fits is left as it is.
    // True when the text scrolls.
    static bool FitMessageBoxInto(QMessageBox& box, QSize available);

  private:
    MessageHook previousMessage_;
    WaitCursorHook previousWaitCursor_;
};

} // namespace zelvin
