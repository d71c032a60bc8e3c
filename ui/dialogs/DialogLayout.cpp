#include "ui/dialogs/DialogLayout.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zelvin {

namespace {

double AverageCharWidth(const QFont& font) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(letters) / letters.size();
}

} // namespace

QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(10);
    return font;
}

int DialogUnitsX(const QFont& font, int units) {
    return static_cast<int>(std::lround(units * AverageCharWidth(font) / 4.0));
}

int DialogUnitsY(const QFont& font, int units) {
    return static_cast<int>(std::lround(units * QFontMetricsF(font).height() / 8.0));
}

QSize DialogUnits(const QFont& font, int width, int height) {
    return QSize(DialogUnitsX(font, width), DialogUnitsY(font, height));
}

void PrepareDialog(QDialog& dialog, const QString& caption) {
    dialog.setWindowTitle(caption);
    dialog.setFont(DialogFont());
    dialog.setWindowFlags(
        (dialog.windowFlags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) &
        ~Qt::WindowContextHelpButtonHint);
    dialog.setModal(true);
}

QString ControlObjectName(int id) {
    return QStringLiteral("id%1").arg(id);
}

void SetControlId(QWidget& widget, int id) {
    widget.setObjectName(ControlObjectName(id));
}

QLineEdit* MakeEdit(QWidget* parent, int id, int widthUnits) {
    auto* edit = new QLineEdit(parent);
    SetControlId(*edit, id);
    edit->setFixedWidth(DialogUnitsX(parent->font(), widthUnits));
    return edit;
}

QLabel* MakeLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* MakeButton(QWidget* parent, int id, const QString& text, bool isDefault) {
    auto* button = new QPushButton(text, parent);
    SetControlId(*button, id);
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    const QFontMetrics metrics(parent->font());
    button->setMinimumWidth(std::max(DialogUnitsX(parent->font(), 50), metrics.horizontalAdvance(text) + 24));
    return button;
}

} // namespace zelvin
