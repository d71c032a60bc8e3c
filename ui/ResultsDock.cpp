#include "ui/ResultsDock.h"

#include "document/ResultsSummary.h"

#include <QPlainTextEdit>

namespace zelvin {

ResultsDock::ResultsDock(QWidget* parent)
    : QDockWidget(QStringLiteral("计算结果"), parent), text_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("resultsDock"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    text_->setObjectName(QStringLiteral("resultsText"));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWidget(text_);
}

void ResultsDock::refresh(const CZelvinDoc& doc) {
    const QString shown = QString::fromStdString(ResultsSummaryText(doc));
    if (shown != text_->toPlainText())
        text_->setPlainText(shown);
}

} // namespace zelvin
