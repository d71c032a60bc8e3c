#include "ui/dialogs/WinterDialog.h"

#include "document/forms/WinterForm.h"
#include "ui/GuideDialog.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/FormBinder.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvin {

WinterDialog::WinterDialog(WinterForm& form, QWidget* parent)
    : FormDialog(
          form, [&form] { return form.OnConfirm(); }, parent),
      form_(form), cities_(new QListWidget(this)) {
    PrepareDialog(*this, QStringLiteral("冬季计算条件"));
    setObjectName(QStringLiteral("winterDialog"));
    const QFont& f = font();

    auto edit = [&](QWidget* parentWidget, FormControl id, int width) {
        QLineEdit* e = MakeEdit(parentWidget, id, width);
        binder_->bindEdit(id, e);
        return e;
    };
    auto radio = [&](QWidget* parentWidget, FormControl id, const char* text) {
        auto* r = new QRadioButton(QString::fromUtf8(text), parentWidget);
        SetControlId(*r, id);
        binder_->bindRadio(id, r);
        return r;
    };

    // Left: the city list of the winter data and the chosen city's figures.
    cities_->setObjectName(QStringLiteral("cityList"));
    cities_->setViewMode(QListView::ListMode);
    cities_->setFlow(QListView::LeftToRight);
    cities_->setWrapping(true);
    cities_->setResizeMode(QListView::Adjust);
    cities_->setSpacing(2);
    cities_->setSelectionMode(QAbstractItemView::SingleSelection);
    cities_->setMinimumSize(DialogUnits(f, 170, 80));
    for (int i = 0; i < form_.CityCount(); ++i)
        cities_->addItem(QString::fromStdString(form_.CityName(i)));
    cityFilter_ = MakeCityFilter(
        this, cities_, [this](int i, const std::string& text) { return form_.CityMatches(i, text); });
    QLineEdit* figures = edit(this, form_.controls.cityFigures, 170);
    figures->setMinimumWidth(DialogUnitsX(f, 300));
    figures->setMaximumWidth(QWIDGETSIZE_MAX);
    figures->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Conditions.
    auto* values = new QGridLayout;
    int row = 0;
    auto labelled = [&](const char* label, FormControl id, const char* unit) {
        values->addWidget(MakeLabel(this, QString::fromUtf8(label)), row, 0);
        values->addWidget(edit(this, id, 40), row, 1);
        values->addWidget(MakeLabel(this, QString::fromUtf8(unit)), row, 2);
        ++row;
    };
    labelled("室内计算温度 ti", form_.controls.indoorTemperature, "℃");
    labelled("室内相对湿度 φi", form_.controls.indoorHumidity, "%");
    labelled("冬季室外计算温度 te", form_.controls.outdoorTemperature, "℃（留空：按 D 由站点数据求得）");
    labelled("保温材料 [Δω]", form_.controls.moistureIncrease, "%（留空：规范表 7.1.2）");
    labelled("供暖期室外平均温度", form_.controls.heatingMean, "℃（留空：城市数据）");
    labelled("供暖期室外平均相对湿度", form_.controls.heatingHumidity, "%（留空：城市数据）");
    labelled("供暖期天数 Z", form_.controls.heatingDays, "天（留空：城市数据）");
    values->setColumnStretch(2, 1);

    auto* targetBox = new QGroupBox(QStringLiteral("设计要求"), this);
    auto* targetLayout = new QHBoxLayout(targetBox);
    targetLayout->addWidget(radio(targetBox, form_.controls.comfort, "基本热舒适"));
    targetLayout->addWidget(radio(targetBox, form_.controls.dew, "防结露"));
    targetLayout->addStretch(1);
    auto* positionBox = new QGroupBox(QStringLiteral("构造部位（温差修正系数 ε2）"), this);
    auto* positionLayout = new QVBoxLayout(positionBox);
    positionLayout->addWidget(radio(positionBox, form_.controls.outdoorAir, "与室外空气直接接触（1.0）"));
    positionLayout->addWidget(
        radio(positionBox, form_.controls.unheatedWithWindows, "与有外窗的不采暖房间相邻（0.8）"));
    positionLayout->addWidget(radio(positionBox, form_.controls.unheated, "与无外窗的不采暖房间相邻（0.5）"));

    auto* kindBox = new QGroupBox(QStringLiteral("构造类别（表面换热阻、限值）"), this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    kindLayout->addWidget(radio(kindBox, form_.controls.wall, "外墙"));
    kindLayout->addWidget(radio(kindBox, form_.controls.roof, "屋面"));
    kindLayout->addWidget(radio(kindBox, form_.controls.floorOpen, "架空或外挑楼板"));
    kindLayout->addWidget(radio(kindBox, form_.controls.floorUnheated, "分隔供暖与非供暖空间的楼板"));
    kindLayout->addWidget(radio(kindBox, form_.controls.wallUnheated, "分隔供暖与非供暖空间的隔墙"));
    auto* ceilingBox = new QGroupBox(QStringLiteral("顶棚（内表面换热阻 Ri，表B.4.1）"), this);
    ceilingBox->setToolTip(
        QStringLiteral("屋面和楼板的内表面为顶棚时：肋高 h 与肋间净距 s 之比大于 0.3 的有肋顶棚 Ri "
                       "取 0.13（高海拔按表B.4.2），否则取 0.11"));
    auto* ceilingLayout = new QHBoxLayout(ceilingBox);
    ceilingLayout->addWidget(radio(ceilingBox, form_.controls.flatCeiling, "平整或 h/s ≤ 0.3"));
    ceilingLayout->addWidget(radio(ceilingBox, form_.controls.ribbedCeiling, "有肋 h/s > 0.3"));
    ceilingLayout->addStretch(1);

    // The layers' vapour permeability.
    auto* layerBox =
        new QGroupBox(QStringLiteral("各层蒸汽渗透系数 μ，10⁻⁴ g/(m·h·Pa)（留空：材料表）"), this);
    auto* layerOuter = new QVBoxLayout(layerBox);
    auto* scroll = new QScrollArea(layerBox);
    scroll->setWidgetResizable(true);
    auto* layerPanel = new QWidget(scroll);
    auto* layerGrid = new QGridLayout(layerPanel);
    for (int i = 0; i < form_.LayerCount(); ++i) {
        layerGrid->addWidget(MakeLabel(layerPanel, QString::fromStdString(form_.LayerLabel(i))), i, 0);
        layerGrid->addWidget(edit(layerPanel, form_.controls.layer[i], 40), i, 1);
    }
    layerGrid->setColumnStretch(0, 1);
    layerGrid->setRowStretch(form_.LayerCount(), 1);
    scroll->setWidget(layerPanel);
    scroll->setMinimumHeight(DialogUnitsY(f, 60));
    layerOuter->addWidget(scroll);

    QLabel* note =
        MakeLabel(this, QStringLiteral("te 留空时按热惰性指标 D 由城市 CBED 站点的 tw、te,min 求得"
                                       "（规范表 3.2.2），代替热工规范附录 A；各默认值的依据见验算结果。"));
    note->setWordWrap(true);

    QPushButton* ok = MakeButton(this, 1, QStringLiteral("确认"), true);
    QPushButton* cancel = MakeButton(this, 2, QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &WinterDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &WinterDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addSpacing(DialogUnitsX(f, 10));
    buttons->addWidget(cancel);

    auto* left = new QVBoxLayout;
    left->addWidget(MakeLabel(this, QStringLiteral("城市：")));
    left->addWidget(cityFilter_);
    left->addWidget(cities_, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(values);
    right->addWidget(targetBox);
    right->addWidget(positionBox);
    right->addWidget(kindBox);
    right->addWidget(ceilingBox);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addSpacing(DialogUnitsX(f, 8));
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(figures);
    layout->addWidget(layerBox, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    form_.OnInitDialog();
    binder_->sync();
    figures->setCursorPosition(0);
    if (form_.selectedCity >= 0)
        cities_->setCurrentRow(form_.selectedCity);
    connect(cities_, &QListWidget::itemSelectionChanged, this, [this, figures] {
        const QList<QListWidgetItem*> selected = cities_->selectedItems();
        if (selected.isEmpty())
            return;
        form_.OnCitySelected(cities_->row(selected.back()));
        binder_->sync();
        figures->setCursorPosition(0); // the start of the figures, the city's name
    });
    setMinimumSize(DialogUnits(f, 420, 300).expandedTo(sizeHint()));
    binder_->focusControl(form_.controls.indoorTemperature);
    GuideDialog::Attach(*this, QStringLiteral("winter.md#冬季计算条件"));
}

bool WinterDialog::Run(WinterForm& form, QWidget* parent) {
    return RunFormDialog<WinterDialog>(form, parent);
}

} // namespace zelvin
