#include "ui/dialogs/ProjectPropertiesDialog.h"

#include "ui/GuideDialog.h"
#include "ui/dialogs/DialogLayout.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelvin {

namespace {

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string U(const QString& s) {
    return s.trimmed().toStdString();
}

} // namespace

ProjectPropertiesDialog::ProjectPropertiesDialog(const Project& project, QWidget* parent)
    : QDialog(parent), project_(project) {
    PrepareDialog(*this, QStringLiteral("工程属性"));
    setObjectName(QStringLiteral("projectPropertiesDialog"));
    auto* form = new QFormLayout;
    auto edit = [&](QLineEdit*& e, const char* object, const QString& label, const std::string& value) {
        e = new QLineEdit(Q(value), this);
        e->setObjectName(QLatin1String(object));
        e->setMinimumWidth(200);
        form->addRow(label, e);
    };
    edit(name_, "name", QStringLiteral("工程名称："), project.name);
    edit(site_, "site", QStringLiteral("建设地点："), project.site);
    edit(organisation_, "organisation", QStringLiteral("设计单位："), project.organisation);
    edit(designer_, "designer", QStringLiteral("设计人："), project.designer);
    edit(checker_, "checker", QStringLiteral("校对人："), project.checker);
    edit(reviewer_, "reviewer", QStringLiteral("审核人："), project.reviewer);
    edit(date_, "date", QStringLiteral("日期："), project.date);
    edit(city_, "city", QStringLiteral("城市："), project.city);
    edit(zone_, "zone", QStringLiteral("气候区（空着：按城市）："), project.zone);

    building_ = new QComboBox(this);
    building_->setObjectName(QStringLiteral("building"));
    for (BuildingType t : {BuildingType::Residential, BuildingType::PublicA, BuildingType::PublicB})
        building_->addItem(QString::fromUtf8(BuildingName(t)));
    building_->setCurrentIndex(static_cast<int>(project.building));
    form->addRow(QStringLiteral("建筑类型："), building_);

    // 0 stands for "not given": the limits that depend on it are then not split by it.
    storeys_ = new QSpinBox(this);
    storeys_->setObjectName(QStringLiteral("storeys"));
    storeys_->setRange(0, 300);
    storeys_->setSpecialValueText(QStringLiteral("未指定"));
    storeys_->setValue(project.storeys.value_or(0));
    form->addRow(QStringLiteral("层数："), storeys_);
    shapeFactor_ = new QDoubleSpinBox(this);
    shapeFactor_->setObjectName(QStringLiteral("shapeFactor"));
    shapeFactor_->setRange(0, 5);
    shapeFactor_->setDecimals(3);
    shapeFactor_->setSingleStep(0.01);
    shapeFactor_->setSpecialValueText(QStringLiteral("未指定"));
    shapeFactor_->setValue(project.shapeFactor.value_or(0));
    shownShapeFactor_ = shapeFactor_->value();
    shownShapeFactor_ = shapeFactor_->value();
    form->addRow(QStringLiteral("体形系数："), shapeFactor_);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    GuideDialog::Attach(*this, QStringLiteral("project.md#工程属性"));
}

Project ProjectPropertiesDialog::fields() const {
    Project p = project_;
    p.name = U(name_->text());
    p.site = U(site_->text());
    p.organisation = U(organisation_->text());
    p.designer = U(designer_->text());
    p.checker = U(checker_->text());
    p.reviewer = U(reviewer_->text());
    p.date = U(date_->text());
    p.city = U(city_->text());
    p.zone = U(zone_->text());
    p.building = static_cast<BuildingType>(building_->currentIndex());
    p.storeys = storeys_->value() > 0 ? std::optional<int>(storeys_->value()) : std::nullopt;
    // A stored figure with more decimals than the box shows stays as it was unless it was changed.
    if (shapeFactor_->value() != shownShapeFactor_)
        p.shapeFactor =
            shapeFactor_->value() > 0 ? std::optional<double>(shapeFactor_->value()) : std::nullopt;
    return p;
}

} // namespace zelvin
