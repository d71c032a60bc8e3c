#include "ui/dialogs/ConstructionPropertiesDialog.h"

#include "bridge/BridgeTemplates.h"
#include "document/io/ProjectFile.h"
#include "platform/Messages.h"
#include "ui/GuideDialog.h"
#include "ui/dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zelvin {

namespace {

enum BridgeColumn {
    kBridgeName,
    kBridgeSource,
    kBridgeParameters,
    kBridgeLength,
    kBridgeUnit,
    kBridgeColumns
};

bool ReadNumber(const QString& text, double& out) {
    const std::string s = text.trimmed().toStdString();
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

QString Shortest(double value) {
    return QString::number(value, 'g', 12);
}

} // namespace

ConstructionPropertiesDialog::ConstructionPropertiesDialog(const ProjectConstruction& construction,
                                                           QWidget* parent, const QString& projectPath)
    : QDialog(parent), construction_(construction), projectPath_(projectPath) {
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

    area_ = new QLineEdit(construction.area ? Shortest(*construction.area) : QString(), this);
    area_->setObjectName(QStringLiteral("area"));
    area_->setPlaceholderText(QStringLiteral("按总长给出热桥时填写"));
    form->addRow(QStringLiteral("面积（m²）："), area_);

    // The bridges: K_m = K + Σψ·l/A.
    auto* group = new QGroupBox(QStringLiteral("热桥（平均传热系数 K_m = K + Σψ·l/A）"), this);
    auto* groupLayout = new QVBoxLayout(group);
    bridges_ = new QTableWidget(0, kBridgeColumns, group);
    bridges_->setObjectName(QStringLiteral("bridges"));
    bridges_->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("来源"),
                                         QStringLiteral("参数（键=值）"), QStringLiteral("长度"),
                                         QStringLiteral("单位")});
    bridges_->verticalHeader()->setVisible(false);
    bridges_->setSelectionBehavior(QAbstractItemView::SelectRows);
    bridges_->horizontalHeader()->setStretchLastSection(true);
    bridges_->setMinimumHeight(90);
    bridges_->setMaximumHeight(150);
    bridges_->setMinimumWidth(660);
    groupLayout->addWidget(bridges_);
    auto* bridgeButtons = new QHBoxLayout;
    template_ = new QComboBox(group);
    template_->setObjectName(QStringLiteral("bridgeTemplate"));
    for (BridgeTemplateKind k : AllBridgeTemplates())
        template_->addItem(QString::fromUtf8(BridgeTemplateName(k)), QString::fromUtf8(BridgeTemplateKey(k)));
    bridgeButtons->addWidget(template_, 1);
    auto* addTemplate = new QPushButton(QStringLiteral("添加模板热桥"), group);
    addTemplate->setObjectName(QStringLiteral("addTemplateBridge"));
    auto* addFile = new QPushButton(QStringLiteral("添加热桥文件…"), group);
    addFile->setObjectName(QStringLiteral("addBridgeFile"));
    auto* remove = new QPushButton(QStringLiteral("删除热桥"), group);
    remove->setObjectName(QStringLiteral("removeBridge"));
    bridgeButtons->addWidget(addTemplate);
    bridgeButtons->addWidget(addFile);
    bridgeButtons->addWidget(remove);
    groupLayout->addLayout(bridgeButtons);
    connect(addTemplate, &QPushButton::clicked, this, &ConstructionPropertiesDialog::addTemplateBridge);
    connect(addFile, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("添加热桥文件"), QString(),
                                                          QStringLiteral("热桥文件 (*.zelvin-bridge.json)"));
        if (!path.isEmpty())
            addBridgeFile(path);
    });
    connect(remove, &QPushButton::clicked, this, &ConstructionPropertiesDialog::removeCurrentBridge);
    for (const ProjectBridge& b : construction.bridges)
        addBridgeRow(b);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    connect(kind_, &QComboBox::currentIndexChanged, this, &ConstructionPropertiesDialog::kindChanged);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group, 1);
    layout->addWidget(buttons);
    kindChanged();
    GuideDialog::Attach(*this, QStringLiteral("project.md#构造属性"));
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

void ConstructionPropertiesDialog::addBridgeRow(const ProjectBridge& b) {
    const int row = bridges_->rowCount();
    bridges_->insertRow(row);
    bridges_->setItem(row, kBridgeName, new QTableWidgetItem(QString::fromStdString(b.name)));
    BridgeTemplateKind kind = BridgeTemplateKind::SlabEdge;
    const bool isTemplate = b.file.empty() && BridgeTemplateFromKey(b.templateKey, kind);
    auto* source = new QTableWidgetItem(
        isTemplate ? QStringLiteral("模板 ") + QString::fromUtf8(BridgeTemplateName(kind))
                   : QStringLiteral("文件 ") + QString::fromStdString(b.file));
    source->setFlags(source->flags() & ~Qt::ItemIsEditable);
    source->setData(Qt::UserRole, isTemplate);
    source->setData(Qt::UserRole + 1, QString::fromStdString(isTemplate ? b.templateKey : b.file));
    bridges_->setItem(row, kBridgeSource, source);
    auto* parameters =
        new QTableWidgetItem(QString::fromStdString(BridgeTemplateParametersText(b.parameters)));
    if (!isTemplate)
        parameters->setFlags(parameters->flags() & ~Qt::ItemIsEditable);
    bridges_->setItem(row, kBridgeParameters, parameters);
    bridges_->setItem(row, kBridgeLength,
                      new QTableWidgetItem(Shortest(b.length ? *b.length : b.lengthPerArea.value_or(1))));
    auto* unit = new QComboBox(bridges_);
    unit->addItem(QStringLiteral("m/m²"));
    unit->addItem(QStringLiteral("m（总长）"));
    unit->setCurrentIndex(b.length ? 1 : 0);
    bridges_->setCellWidget(row, kBridgeUnit, unit);
    bridges_->resizeColumnsToContents();
}

void ConstructionPropertiesDialog::addTemplateBridge() {
    ProjectBridge b;
    b.templateKey = template_->currentData().toString().toStdString();
    BridgeTemplateKind kind = BridgeTemplateKind::SlabEdge;
    BridgeTemplateFromKey(b.templateKey, kind);
    b.name = BridgeTemplateName(kind);
    b.lengthPerArea = 1;
    addBridgeRow(b);
}

void ConstructionPropertiesDialog::addBridgeFile(const QString& path) {
    ProjectBridge b;
    b.file = projectPath_.isEmpty()
                 ? path.toStdString()
                 : ProjectFile::RelativeSectionPath(projectPath_.toStdString(), path.toStdString());
    b.name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0).toStdString();
    b.lengthPerArea = 1;
    addBridgeRow(b);
}

void ConstructionPropertiesDialog::removeCurrentBridge() {
    const int row = bridges_->currentRow();
    if (row >= 0)
        bridges_->removeRow(row);
}

void ConstructionPropertiesDialog::accept() {
    ProjectConstruction c;
    QString why;
    if (!readConstruction(c, why)) {
        ShowMessage(why.toStdString(), MessageKind::warning);
        return;
    }
    QDialog::accept();
}

bool ConstructionPropertiesDialog::readConstruction(ProjectConstruction& out, QString& why) const {
    ProjectConstruction c = construction();
    c.area.reset();
    if (!area_->text().trimmed().isEmpty()) {
        double area = 0;
        if (!ReadNumber(area_->text(), area) || area <= 0 || area > 1e7) {
            why = QStringLiteral("面积应为大于 0 的数（m²）。");
            return false;
        }
        c.area = area;
    }
    c.bridges.clear();
    for (int row = 0; row < bridges_->rowCount(); ++row) {
        ProjectBridge b;
        b.name = bridges_->item(row, kBridgeName)->text().trimmed().toStdString();
        const QTableWidgetItem* source = bridges_->item(row, kBridgeSource);
        (source->data(Qt::UserRole).toBool() ? b.templateKey : b.file) =
            source->data(Qt::UserRole + 1).toString().toStdString();
        const QString label = QStringLiteral("第 %1 个热桥：").arg(row + 1);
        if (b.name.empty()) {
            why = label + QStringLiteral("名称不能为空。");
            return false;
        }
        std::string bad;
        if (!ParseBridgeTemplateParameters(
                bridges_->item(row, kBridgeParameters)->text().trimmed().toStdString(), b.parameters, bad)) {
            why = label + QString::fromStdString(bad) + QStringLiteral("。");
            return false;
        }
        double length = 0;
        const bool whole =
            static_cast<QComboBox*>(bridges_->cellWidget(row, kBridgeUnit))->currentIndex() == 1;
        if (!ReadNumber(bridges_->item(row, kBridgeLength)->text(), length) || length <= 0 ||
            length > (whole ? 1e7 : 100)) {
            why = label + (whole ? QStringLiteral("总长应为大于 0 的数（m）。")
                                 : QStringLiteral("每平方米的长度应为大于 0、不大于 100 的数（m/m²）。"));
            return false;
        }
        (whole ? b.length : b.lengthPerArea) = length;
        c.bridges.push_back(std::move(b));
    }
    std::string unfit;
    if (!BridgesFit(c, unfit)) {
        why = QString::fromStdString(unfit) + QStringLiteral("。");
        return false;
    }
    out = std::move(c);
    return true;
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
