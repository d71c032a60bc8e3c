#include "qt/QtMessageHooks.h"

#include "qt/WindowArea.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QStyle>

#include <algorithm>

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
    FitMessageBoxInto(box, AvailableForWindow(box));
    // A wait cursor of a running operation must not hide the pointer over the box.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
}

bool QtMessageHooks::FitMessageBoxInto(QMessageBox& box, QSize available) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid || grid->indexOf(label) < 0)
        return false;
    // The box wraps its text at about half the screen's width (at most 500 pixels); the
    // rest of the box (icon, margins, the button row) is what it takes without the text.
    const int wrapWidth = std::max(200, std::min(available.width() / 2, 500) - 110);
    QLabel measure(label->text());
    measure.setFont(label->font());
    measure.setTextFormat(Qt::PlainText);
    measure.setWordWrap(true);
    const int textHeight = measure.heightForWidth(wrapWidth);
    box.ensurePolished();
    grid->activate();
    const int others = std::max(0, box.sizeHint().height() - label->sizeHint().height());
    if (textHeight + others <= available.height())
        return false;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    // The box's own label keeps the text (the box's text() is unchanged) but is hidden; a
    // wrapped copy in a scrolled pane takes its place, selectable, as it cannot all be seen.
    label->hide();
    auto* shown = new QLabel(label->text());
    shown->setObjectName(QStringLiteral("messageText"));
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("messageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(shown);
    // Scrolled, its lines (a table of figures) keep their length where the screen has room.
    const QFontMetrics metrics(label->font());
    int longest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const int textWidth = std::clamp(longest + 4, wrapWidth, std::max(wrapWidth, available.width() - 140));
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    scroll->setFixedWidth(textWidth + bar + 4);
    scroll->setFixedHeight(
        std::max(60, std::min(measure.heightForWidth(textWidth) + 4, available.height() - others)));
    grid->addWidget(scroll, row, column, rows, columns);
    return true;
}

} // namespace zelvin
