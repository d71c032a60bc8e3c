#include "ui/dialogs/LayerDialog.h"

#include "document/forms/LayerForm.h"
#include "ui/GuideDialog.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/FormBinder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvin {

// "修        改" closes through FormDialog::accept, as accepted: that is the form's kModify.
static_assert(static_cast<int>(LayerForm::kModify) == static_cast<int>(QDialog::Accepted));

LayerDialog::LayerDialog(LayerForm& form, QWidget* parent)
    : FormDialog(
          form, [&form] { return form.OnModify(); }, parent),
      form_(form) {
    PrepareDialog(*this, QStringLiteral(" 构造层属性"));
    setObjectName(QStringLiteral("dialog130"));
    const QFont& f = font();

    auto edit = [&](FormControl id, int width) {
        QLineEdit* e = MakeEdit(this, id, width);
        binder_->bindEdit(id, e);
        return e;
    };

    // Layer number and material name on the top line.
    auto* top = new QHBoxLayout;
    top->addWidget(MakeLabel(this, QStringLiteral("序号：")));
    top->addWidget(edit(form_.controls.layerNumber, 24));
    top->addStretch(0);
    top->addSpacing(DialogUnitsX(f, 12));
    top->addWidget(MakeLabel(this, QStringLiteral("材料名称：")));
    QLineEdit* name = edit(form_.controls.materialName, 120);
    name->setMinimumWidth(name->width());
    name->setMaximumWidth(QWIDGETSIZE_MAX);
    top->addWidget(name, 1);

    // The four material values one below the other, each with its unit.
    auto* material = new QGridLayout;
    struct Row {
        const char* label;
        FormControl id;
        const char* unit;
    };
    const Row rows[] = {{"导热系数：", form_.controls.conductivity, "W/(m*K)"},
                        {"容        重：", form_.controls.density, "kg/(m*m*m)"},
                        {"比        热：", form_.controls.specificHeat, "kJ/(kg*K)"},
                        {"蓄热系数：", form_.controls.storageCoefficient, "W/(m*m*K)"}};
    int r = 0;
    for (const Row& row : rows) {
        material->addWidget(MakeLabel(this, QString::fromUtf8(row.label)), r, 0);
        material->addWidget(edit(row.id, 60), r, 1);
        material->addWidget(MakeLabel(this, QString::fromUtf8(row.unit)), r, 2);
        ++r;
    }
    material->setColumnStretch(3, 1);

    // Along the bottom: left, right, thickness, divisions and DX, each under its label.
    auto* extent = new QGridLayout;
    struct Column {
        const char* label;
        FormControl id;
        const char* unit;
    };
    const Column columns[] = {{"左边坐标", form_.controls.leftCoordinate, nullptr},
                              {"右边坐标", form_.controls.rightCoordinate, nullptr},
                              {"厚度", form_.controls.thickness, "mm"},
                              {"层数：", form_.controls.divisions, nullptr},
                              {"DX", form_.controls.dx, "mm"}};
    int c = 0;
    for (const Column& column : columns) {
        extent->addWidget(MakeLabel(this, QString::fromUtf8(column.label)), 0, c);
        extent->addWidget(edit(column.id, 44), 1, c);
        if (column.unit)
            extent->addWidget(MakeLabel(this, QString::fromUtf8(column.unit)), 1, c + 1);
        c += column.unit ? 2 : 1;
        extent->setColumnMinimumWidth(c, DialogUnitsX(f, 6));
        ++c;
    }

    auto* fields = new QVBoxLayout;
    fields->addLayout(top);
    fields->addSpacing(DialogUnitsY(f, 4));
    fields->addLayout(material);
    // The factor the calculation takes for this layer and its source, where it has one.
    if (!form.factorNote.empty()) {
        QLabel* factor = MakeLabel(this, QString::fromStdString(form.factorNote));
        factor->setObjectName(QStringLiteral("factorNote"));
        factor->setWordWrap(true);
        fields->addSpacing(DialogUnitsY(f, 2));
        fields->addWidget(factor);
    }
    fields->addStretch(1);
    fields->addSpacing(DialogUnitsY(f, 4));
    fields->addLayout(extent);
    QLabel* note = MakeLabel(this, QString::fromUtf8(LayerForm::kContiguousNote));
    note->setObjectName(QStringLiteral("contiguousNote"));
    fields->addSpacing(DialogUnitsY(f, 2));
    fields->addWidget(note);

    // The three buttons stacked at the right edge, modify at the top.
    QPushButton* modify = MakeButton(this, LayerForm::kModify, QStringLiteral("修        改"), true);
    QPushButton* keep = MakeButton(this, LayerForm::kKeep, QStringLiteral("保持原样"));
    QPushButton* remove = MakeButton(this, LayerForm::kDelete, QStringLiteral("删       除"));
    connect(modify, &QPushButton::clicked, this, &LayerDialog::accept);
    connect(keep, &QPushButton::clicked, this, &LayerDialog::reject);
    connect(remove, &QPushButton::clicked, this, [this] { done(LayerForm::kDelete); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(modify);
    buttons->addWidget(keep);
    buttons->addWidget(remove);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addSpacing(DialogUnitsX(f, 8));
    layout->addLayout(buttons);

    form_.OnInitDialog();
    binder_->sync();
    // A small form of fixed fields: it does not resize.
    setFixedSize(DialogUnits(f, 268, 118).expandedTo(sizeHint()));
    binder_->focusControl(form_.controls.leftCoordinate);
    GuideDialog::Attach(*this, QStringLiteral("construction.md#构造层对话框"));
}

void LayerDialog::reject() {
    done(LayerForm::kKeep);
}

int LayerDialog::Run(LayerForm& form, QWidget* parent) {
    LayerDialog dialog(form, parent);
    FitDialogToScreen(dialog);
    return dialog.exec();
}

} // namespace zelvin
