#include "ui/dialogs/HarmonicDialog.h"

#include "document/forms/HarmonicForm.h"
#include "ui/GuideDialog.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/FormBinder.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace zelvin {

HarmonicDialog::HarmonicDialog(HarmonicForm& form, QWidget* parent)
    : FormDialog(
          form, [&form] { return form.OnConfirm(); }, parent),
      form_(form) {
    PrepareDialog(*this, QStringLiteral("谐波阶数"));
    setObjectName(QStringLiteral("dialog144"));
    const QFont& f = font();
    const QFontMetrics metrics(f);
    // Places a control at its template position; never narrower or lower than its text needs.
    auto place = [&](QWidget* w, int x, int y, int width, int height) {
        const QSize need = w->sizeHint();
        const int pw = std::max(DialogUnitsX(f, width), qobject_cast<QLabel*>(w) ? need.width() : 0);
        const int ph = std::max(DialogUnitsY(f, height), std::min(need.height(), metrics.height() + 8));
        w->setGeometry(DialogUnitsX(f, x), DialogUnitsY(f, y), pw, ph);
    };

    // Template order, which is also the tab order: OK, Cancel, the label, the box.
    QPushButton* ok = MakeButton(this, 1, QStringLiteral("OK"), true);
    QPushButton* cancel = MakeButton(this, 2, QStringLiteral("Cancel"));
    for (QPushButton* b : {ok, cancel})
        b->setMinimumWidth(0);
    QLabel* label = MakeLabel(this, QStringLiteral("阶数"));
    auto* order = new QLineEdit(this);
    SetControlId(*order, form_.controls.order);
    binder_->bindEdit(form_.controls.order, order);

    place(ok, 26, 60, 31, 14);
    place(cancel, 67, 59, 28, 14);
    place(label, 31, 29, 17, 8);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(order, 58, 25, 30, 13);
    // The label is centred on the box's row.
    label->move(label->x(), order->y() + (order->height() - label->height()) / 2);
    connect(ok, &QPushButton::clicked, this, &HarmonicDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &HarmonicDialog::reject);

    form_.OnInitDialog();
    binder_->sync();
    QSize size = DialogUnits(f, 122, 94);
    for (QWidget* w : {static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel), static_cast<QWidget*>(label),
                       static_cast<QWidget*>(order)})
        size = size.expandedTo(
            QSize(w->geometry().right() + DialogUnitsX(f, 7), w->geometry().bottom() + DialogUnitsY(f, 7)));
    setFixedSize(size);
    // The order is what the user came to type: start there.
    binder_->focusControl(form_.controls.order);
    GuideDialog::Attach(*this, QStringLiteral("calculations.md#谐波分析"));
}

bool HarmonicDialog::Run(HarmonicForm& form, QWidget* parent) {
    return RunFormDialog<HarmonicDialog>(form, parent);
}

} // namespace zelvin
