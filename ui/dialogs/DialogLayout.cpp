#include "ui/dialogs/DialogLayout.h"

#include "qt/WindowArea.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zelvin {

namespace {

double AverageCharWidth(const QFont& font) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(letters) / letters.size();
}

// The layout in the tree under `root` that holds `widget` as one of its items, and the layout
// that holds that one (null for the root).
bool FindHolder(QLayout* root, QWidget* widget, QLayout*& holder, QLayout*& holderParent,
                QLayout* parent = nullptr) {
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem* item = root->itemAt(i);
        if (item->widget() == widget) {
            holder = root;
            holderParent = parent;
            return true;
        }
        if (QLayout* child = item->layout(); child && FindHolder(child, widget, holder, holderParent, root))
            return true;
    }
    return false;
}

// The dialog's default button, or its first push button.
QPushButton* MainButton(QDialog& dialog) {
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (b->isDefault())
            return b;
    }
    return buttons.isEmpty() ? nullptr : buttons.first();
}

} // namespace

bool FitDialogInto(QDialog& dialog, QSize available) {
    QLayout* top = dialog.layout();
    if (!top)
        return false;
    dialog.ensurePolished();
    top->activate();
    const QSize need = dialog.minimumSize().expandedTo(dialog.minimumSizeHint());
    if (need.width() <= available.width() && need.height() <= available.height())
        return false;

    // The row of buttons stays under the scroll area: the widget under the dialog that holds
    // the default button, or the layout that holds that widget when it is a row of its own.
    QWidget* buttonNode = MainButton(dialog);
    while (buttonNode && buttonNode->parentWidget() != &dialog)
        buttonNode = buttonNode->parentWidget();
    QLayout* holder = nullptr;
    QLayout* holderParent = nullptr;
    QLayoutItem* buttonRow = nullptr;
    if (buttonNode && FindHolder(top, buttonNode, holder, holderParent)) {
        if (holder == top) {
            const int index = top->indexOf(buttonNode);
            buttonRow = top->takeAt(index);
        } else if (holderParent) {
            holderParent->removeItem(holder);
            holder->setParent(nullptr);
            buttonRow = holder;
        }
    }
    QSize rowSize = buttonRow ? buttonRow->sizeHint() : QSize();

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("dialogContent"));
    content->setLayout(top); // taken from the dialog with its widgets
    auto* scroll = new QScrollArea(&dialog);
    scroll->setObjectName(QStringLiteral("dialogScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 6);
    outer->addWidget(scroll, 1);
    if (buttonRow) {
        if (QLayout* row = buttonRow->layout()) {
            auto* hold = new QHBoxLayout;
            hold->setContentsMargins(9, 0, 9, 0);
            hold->addLayout(row);
            outer->addLayout(hold);
        } else {
            outer->addWidget(buttonRow->widget());
            delete buttonRow;
        }
    }

    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize inner = content->minimumSizeHint().expandedTo(content->minimumSize());
    const QSize want(inner.width() + bar + 2, inner.height() + rowSize.height() + bar + 12);
    dialog.setMinimumSize(QSize(std::min(want.width(), available.width()) / 2,
                                std::min(want.height(), available.height()) / 2));
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog.resize(want.boundedTo(available));
    return true;
}

bool FitDialogToScreen(QDialog& dialog) {
    return FitDialogInto(dialog, AvailableForWindow(dialog));
}

void ResizeWithin(QWidget& window, QSize preferred, QSize available) {
    window.resize(preferred.boundedTo(available).expandedTo(window.minimumSize()));
}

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

QString ControlObjectName(FormControl control) {
    return QStringLiteral("control%1").arg(control.key());
}

void SetControlId(QWidget& widget, FormControl control) {
    widget.setObjectName(ControlObjectName(control));
}

QLineEdit* MakeEdit(QWidget* parent, FormControl control, int widthUnits) {
    auto* edit = new QLineEdit(parent);
    SetControlId(*edit, control);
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

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(MakeButton(&dialog, 1, QStringLiteral("确定"), true), QDialogButtonBox::AcceptRole);
    buttons->addButton(MakeButton(&dialog, 2, QStringLiteral("取消")), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

QLineEdit* MakeCityFilter(QWidget* parent, QListWidget* cities,
                          std::function<bool(int, const std::string&)> matches) {
    auto* filter = new QLineEdit(parent);
    filter->setObjectName(QStringLiteral("cityFilter"));
    filter->setPlaceholderText(QStringLiteral("筛选城市 (中文或英文名)"));
    filter->setClearButtonEnabled(true);
    QObject::connect(filter, &QLineEdit::textChanged, cities, [cities, matches](const QString& text) {
        const std::string utf8 = text.toStdString();
        for (int i = 0; i < cities->count(); ++i)
            cities->item(i)->setHidden(!matches(i, utf8));
    });
    return filter;
}

} // namespace zelvin
