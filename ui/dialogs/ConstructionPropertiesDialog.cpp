#include "ui/dialogs/ConstructionPropertiesDialog.h"

#include "ui/dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zelvin {

ConstructionPropertiesDialog::ConstructionPropertiesDialog(const ProjectConstruction& construction,
                                                           QWidget* parent)
    : QDialog(parent), construction_(construction) {
    PrepareDialog(*this, QStringLiteral("构造属性"));
    setObjectName(QStringLiteral("constructionPropertiesDialog"));
    auto* form = new QFormLayout;
    name_ = new QLineEdit(QString::fromStdString(construction.name), this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setMinimumWidth(200);
    form->addRow(QStringLiteral("名称："), name_);

    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("kind"));
    for (const ConstructionKindInfo& info : ConstructionKinds()) {
        kind_->addItem(QString::fromUtf8(info.name), static_cast<int>(info.kind));
        if (info.kind == construction.kind)
            kind_->setCurrentIndex(kind_->count() - 1);
    }
    form->addRow(QStringLiteral("类型："), kind_);

    auto* row = new QHBoxLayout;
    for (int o = 0; o < 4; ++o) {
        orientations_[o] = new QCheckBox(QString::fromUtf8(OrientationName(o)), this);
        orientations_[o]->setObjectName(QStringLiteral("orientation%1").arg(o));
        orientations_[o]->setChecked(
            std::count(construction.orientations.begin(), construction.orientations.end(), o) > 0);
        row->addWidget(orientations_[o]);
    }
    form->addRow(QStringLiteral("朝向："), row);

    indoor_ = new QComboBox(this);
    indoor_->setObjectName(QStringLiteral("indoor"));
    indoor_->addItem(QStringLiteral("空调房间"));
    indoor_->addItem(QStringLiteral("自然通风房间"));
    indoor_->setCurrentIndex(construction.indoorCondition == 0 ? 0 : 1);
    form->addRow(QStringLiteral("室内条件："), indoor_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(MakeButton(this, 1, QStringLiteral("确定"), true), QDialogButtonBox::AcceptRole);
    buttons->addButton(MakeButton(this, 2, QStringLiteral("取消")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(kind_, &QComboBox::currentIndexChanged, this, &ConstructionPropertiesDialog::kindChanged);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    kindChanged();
}

// Only a wall chooses among the four orientations; a wall newly chosen faces all four.
void ConstructionPropertiesDialog::kindChanged() {
    const ConstructionKindInfo& info = KindInfo(static_cast<ConstructionKind>(kind_->currentData().toInt()));
    const bool wall = info.facesSun && !info.roofLike;
    bool any = false;
    for (QCheckBox* box : orientations_) {
        box->setEnabled(wall);
        any = any || box->isChecked();
    }
    if (wall && !any)
        for (QCheckBox* box : orientations_)
            box->setChecked(true);
}

ProjectConstruction ConstructionPropertiesDialog::construction() const {
    ProjectConstruction c = construction_;
    c.name = name_->text().trimmed().toStdString();
    c.kind = static_cast<ConstructionKind>(kind_->currentData().toInt());
    const ConstructionKindInfo& info = KindInfo(c.kind);
    c.orientations.clear();
    if (info.roofLike && info.facesSun)
        c.orientations = {4};
    else if (info.facesSun)
        for (int o = 0; o < 4; ++o)
            if (orientations_[o]->isChecked())
                c.orientations.push_back(o);
    c.indoorCondition = indoor_->currentIndex() == 0 ? 0 : 1;
    return c;
}

} // namespace zelvin
