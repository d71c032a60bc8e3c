#include "ui/dialogs/BoundaryDialog.h"

#include "document/forms/BoundaryForm.h"
#include "ui/GuideDialog.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/FormBinder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelvin {

BoundaryDialog::BoundaryDialog(BoundaryForm& form, QWidget* parent)
    : FormDialog(
          form, [&form] { return form.OnConfirm(); }, parent),
      form_(form), cities_(new QListWidget(this)) {
    PrepareDialog(*this, QStringLiteral("边界条件"));
    setObjectName(QStringLiteral("dialog135"));
    const QFont& f = font();

    auto edit = [&](FormControl id, int width) {
        QLineEdit* e = MakeEdit(this, id, width);
        binder_->bindEdit(id, e);
        return e;
    };
    auto radio = [&](FormControl id, const char* text) {
        auto* r = new QRadioButton(QString::fromUtf8(text), this);
        SetControlId(*r, id);
        binder_->bindRadio(id, r);
        return r;
    };

    // The hourly table: 00:00-11:00 on the left, 12:00-23:00 on the right; in each block the
    // outdoor air, solar radiation and indoor air columns.
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(DialogUnitsX(f, 2));
    table->setVerticalSpacing(DialogUnitsY(f, 1));
    static const char* const kHeadings[3] = {"室外\n空气\n温度\nC", "太阳\n辐射\nW/m*m",
                                             "室内\n空气\n温度\nC"};
    for (int block = 0; block < 2; ++block) {
        const int first = block * 5; // hour label, three columns, a gap
        for (int c = 0; c < 3; ++c) {
            QLabel* heading = MakeLabel(this, QString::fromUtf8(kHeadings[c]));
            heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            table->addWidget(heading, 0, first + 1 + c);
        }
        for (int row = 0; row < 12; ++row) {
            const int h = block * 12 + row;
            table->addWidget(MakeLabel(this, QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'))),
                             row + 1, first);
            table->addWidget(edit(form_.controls.outdoorAir[h], 34), row + 1, first + 1);
            table->addWidget(edit(form_.controls.solar[h], 34), row + 1, first + 2);
            table->addWidget(edit(form_.controls.indoorAir[h], 34), row + 1, first + 3);
        }
        if (block == 0)
            table->setColumnMinimumWidth(4, DialogUnitsX(f, 8));
    }

    // Right side: means and amplitudes, coefficients, absorptance, city, orientation and the
    // indoor condition.
    auto* values = new QGridLayout;
    values->setVerticalSpacing(DialogUnitsY(f, 2));
    int row = 0;
    auto labelled = [&](const char* label, FormControl id, const char* unit = nullptr) {
        values->addWidget(MakeLabel(this, QString::fromUtf8(label)), row, 0);
        values->addWidget(edit(id, 40), row, 1);
        if (unit)
            values->addWidget(MakeLabel(this, QString::fromUtf8(unit)), row, 2);
        ++row;
    };
    labelled("室外空气平均温度", form_.controls.outdoorMean);
    labelled("温度波幅", form_.controls.outdoorAmplitude);
    labelled("室内空气平均温度", form_.controls.indoorMean);
    labelled("温度波幅", form_.controls.indoorAmplitude);
    values->setRowMinimumHeight(row++, DialogUnitsY(f, 3));
    labelled("外表面放热系数：", form_.controls.outerCoefficient);
    labelled("内表面放热系数：", form_.controls.innerCoefficient, "W/(m*m*K)");
    labelled("太阳辐射吸收系数", form_.controls.absorptance);
    values->setRowMinimumHeight(row++, DialogUnitsY(f, 3));
    labelled("城市：", form_.controls.city);
    values->setColumnStretch(3, 1);

    // The city list in its small-icon mode: the names flow left to right and wrap.
    cities_->setObjectName(QStringLiteral("cityList"));
    cities_->setViewMode(QListView::ListMode);
    cities_->setFlow(QListView::LeftToRight);
    cities_->setWrapping(true);
    cities_->setResizeMode(QListView::Adjust);
    cities_->setSpacing(2);
    cities_->setSelectionMode(QAbstractItemView::SingleSelection);
    cities_->setFrameShape(QFrame::StyledPanel);
    cities_->setMinimumSize(DialogUnits(f, 170, 70));
    for (int i = 0; i < form_.CityCount(); ++i)
        cities_->addItem(QString::fromStdString(form_.CityName(i)));
    // The filter above the list: Chinese or English name ("武汉", "Wuhan").
    cityFilter_ = MakeCityFilter(
        this, cities_, [this](int i, const std::string& text) { return form_.CityMatches(i, text); });

    auto* orientation = new QGridLayout;
    orientation->addWidget(MakeLabel(this, QStringLiteral("外墙朝向：")), 0, 0);
    auto* walls = new QHBoxLayout;
    walls->addWidget(radio(form_.controls.east, "东"));
    walls->addWidget(radio(form_.controls.south, "南"));
    walls->addWidget(radio(form_.controls.west, "西"));
    walls->addWidget(radio(form_.controls.north, "北"));
    walls->addStretch(1);
    orientation->addLayout(walls, 0, 1);
    orientation->addWidget(MakeLabel(this, QStringLiteral("屋顶：")), 1, 0);
    auto* roof = new QHBoxLayout;
    roof->addWidget(radio(form_.controls.horizontal, "水平"));
    roof->addStretch(1);
    orientation->addLayout(roof, 1, 1);
    orientation->addWidget(MakeLabel(this, QStringLiteral("室内工况:")), 2, 0);
    auto* indoor = new QHBoxLayout;
    indoor->addWidget(radio(form_.controls.airConditioned, "空调"));
    indoor->addWidget(radio(form_.controls.naturalVentilation, "自然通风"));
    indoor->addStretch(1);
    orientation->addLayout(indoor, 2, 1);

    QPushButton* ok = MakeButton(this, 1, QStringLiteral("确认"), true);
    QPushButton* cancel = MakeButton(this, 2, QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &BoundaryDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &BoundaryDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addSpacing(DialogUnitsX(f, 10));
    buttons->addWidget(cancel);

    auto* side = new QVBoxLayout;
    side->addLayout(values);
    side->addWidget(cityFilter_);
    side->addWidget(cities_, 1);
    // What the climate data is, under the list it is chosen from.
    QLabel* source = MakeLabel(this, QString::fromStdString(form_.ClimateSourceLine()));
    source->setWordWrap(true);
    source->setObjectName(QStringLiteral("climateSource"));
    side->addWidget(source);

    // The orientation, the indoor condition and the buttons under the hourly table, so the
    // two columns come out about as tall and neither leaves an empty area.
    auto* tableColumn = new QVBoxLayout;
    tableColumn->addLayout(table);
    tableColumn->addSpacing(DialogUnitsY(f, 6));
    tableColumn->addLayout(orientation);
    tableColumn->addStretch(1);
    tableColumn->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(tableColumn);
    layout->addSpacing(DialogUnitsX(f, 8));
    layout->addLayout(side, 1);

    form_.OnInitDialog();
    binder_->sync();
    // A city is chosen by selecting its item (click or arrow keys); the item that merely gets
    // the focus when Tab enters the list chooses nothing.
    connect(cities_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = cities_->selectedItems();
        if (selected.isEmpty())
            return;
        form_.OnItemchangedCityList(cities_->row(selected.back()));
        binder_->sync();
    });
    setMinimumSize(DialogUnits(f, 382, 317).expandedTo(sizeHint()));
    binder_->focusControl(form_.controls.innerCoefficient);
    GuideDialog::Attach(*this, QStringLiteral("boundary.md"));
}

bool BoundaryDialog::Run(BoundaryForm& form, QWidget* parent) {
    return RunFormDialog<BoundaryDialog>(form, parent);
}

} // namespace zelvin
