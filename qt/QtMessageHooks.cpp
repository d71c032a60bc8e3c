#include "qt/QtMessageHooks.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace zelvin {

QtMessageHooks::QtMessageHooks() {
    previousMessage_ =
        SetMessageHook([](std::string_view text) { ShowMessageBox(text, nullptr, CurrentMessageKind()); });
    previousWaitCursor_ = SetWaitCursorHook([](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

QtMessageHooks::~QtMessageHooks() {
    SetMessageHook(std::move(previousMessage_));
    SetWaitCursorHook(std::move(previousWaitCursor_));
}

namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::warning:
        return QMessageBox::Warning;
    case MessageKind::critical:
        return QMessageBox::Critical;
    case MessageKind::information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void QtMessageHooks::ShowMessageBox(std::string_view utf8, QWidget* parent, MessageKind kind) {
    if (!parent)
        parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(IconOf(kind), QStringLiteral("Zelvin"),
                    QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("zelvinMessageBox"));
    // A wait cursor of a running operation must not hide the pointer over the box.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
}

} // namespace zelvin
