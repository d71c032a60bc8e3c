#include "ui/dialogs/ProjectDialog.h"

#include "document/forms/ProjectForm.h"
#include "ui/GuideDialog.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/FormBinder.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvin {

ProjectDialog::ProjectDialog(ProjectForm& form, QWidget* parent)
    : FormDialog(
          form, [&form] { return form.OnConfirm(); }, parent),
      form_(form) {
    PrepareDialog(*this, QStringLiteral("工程信息"));
    setObjectName(QStringLiteral("projectDialog"));

    auto* fields = new QFormLayout;
    fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FormControl first;
    for (const auto& control : form_.ControlList()) {
        auto* edit = MakeEdit(this, control.control, 180);
        const std::string label = form_.LabelOf(control.control);
        fields->addRow(MakeLabel(this, QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()))),
                       edit);
        binder_->bindEdit(control.control, edit);
        if (!first.bound())
            first = control.control;
    }
    auto* hint =
        new QLabel(QStringLiteral("建设地点空着时用文档所选的城市，日期空着时用生成计算书的当天。"), this);
    hint->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = MakeButton(this, 1, QStringLiteral("确定"), true);
    QPushButton* cancel = MakeButton(this, 2, QStringLiteral("取消"));
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &ProjectDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &ProjectDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(hint);
    layout->addWidget(buttons);

    form_.OnInitDialog();
    binder_->sync();
    if (first.bound())
        binder_->focusControl(first);
    GuideDialog::Attach(*this, QStringLiteral("sheet.md#工程信息"));
}

bool ProjectDialog::Run(ProjectForm& form, QWidget* parent) {
    return RunFormDialog<ProjectDialog>(form, parent);
}

} // namespace zelvin
