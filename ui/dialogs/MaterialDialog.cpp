#include "ui/dialogs/MaterialDialog.h"

#include "document/forms/MaterialForm.h"
#include "ui/GuideDialog.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/FormBinder.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

// The icons live in the static library's resources, which must be registered by hand.
static void RegisterZelvinResources() {
    Q_INIT_RESOURCE(zelvin);
}

namespace zelvin {

namespace {

constexpr int kTreeImages = 6;

QIcon TreeIcon(int image, int selectedImage) {
    QIcon icon;
    const QSize size(16, 16);
    if (image >= 0 && image < kTreeImages) {
        icon.addFile(QStringLiteral(":/icons/tree-%1.svg").arg(image), size, QIcon::Normal);
    } else {
        // No image of its own: an empty one, so the selected image is not shown instead.
        QPixmap empty(size);
        empty.fill(Qt::transparent);
        icon.addPixmap(empty, QIcon::Normal);
    }
    if (selectedImage >= 0 && selectedImage < kTreeImages)
        icon.addFile(QStringLiteral(":/icons/tree-%1.svg").arg(selectedImage), size, QIcon::Selected);
    return icon;
}

} // namespace

MaterialDialog::MaterialDialog(MaterialForm& form, QWidget* parent)
    : FormDialog(
          form, [&form] { return form.OnConfirm(); }, parent),
      form_(form), tree_(new QTreeWidget(this)) {
    RegisterZelvinResources();
    PrepareDialog(*this, QStringLiteral("材料选择"));
    setObjectName(QStringLiteral("dialog132"));
    const QFont& f = font();

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(DialogUnitsX(f, 3));
    grid->setVerticalSpacing(DialogUnitsY(f, 2));
    // Column headings, with the units under them.
    auto heading = [&](const char* text, int column, int span = 1) {
        QLabel* label = MakeLabel(this, QString::fromUtf8(text));
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, column, 1, span);
    };
    auto unit = [&](const char* text, int column) {
        QLabel* label = MakeLabel(this, QString::fromUtf8(text));
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 1, column);
    };
    heading("颜色", 0, 2);
    heading("材料名称", 2);
    heading("导热系数", 3);
    unit("W/(m*K)", 3);
    heading("容重", 4);
    unit("kg/(m*m*m)", 4);
    heading("比热容", 5);
    unit("kJ/(kg*K)", 5);
    heading("蓄热系数", 6);
    unit("W/(m*m*K)", 6);
    heading("修正系数", 7);
    unit("a", 7);
    heading("修正后", 8);
    unit("λc=a·λ", 8);
    heading("计算用", 9);
    unit("λc", 9);
    heading("蒸汽渗透系数 μ", 10);
    unit("10⁻⁴ g/(m·h·Pa)", 10);

    static const char* const kColourNames[MaterialForm::kRows] = {"蓝", "绿", "红", "黄", "桔", "灰", "褐"};
    for (int r = 0; r < MaterialForm::kRows; ++r) {
        const int row = r + 2;
        grid->addWidget(MakeLabel(this, QString::fromUtf8(kColourNames[r])), row, 0);
        auto* radio = new QRadioButton(this);
        SetControlId(*radio, form_.controls.radio[r]);
        binder_->bindRadio(form_.controls.radio[r], radio);
        grid->addWidget(radio, row, 1);
        const std::pair<FormControl, int> boxes[] = {
            {form_.controls.name[r], 110},    {form_.controls.conductivity[r], 48},
            {form_.controls.density[r], 48},  {form_.controls.specificHeat[r], 48},
            {form_.controls.storage[r], 48},  {form_.controls.correction[r], 30},
            {form_.controls.corrected[r], 40}};
        int column = 2;
        for (const auto& [id, width] : boxes) {
            QLineEdit* edit = MakeEdit(this, id, width);
            binder_->bindEdit(id, edit);
            grid->addWidget(edit, row, column++);
        }
        auto* use = new QCheckBox(this);
        use->setObjectName(QStringLiteral("useCorrection%1").arg(r));
        use->setToolTip(QStringLiteral("计算时使用修正后的导热系数 λc"));
        connect(use, &QCheckBox::clicked, this, [this, r](bool on) {
            form_.SetUseCorrection(r, on);
            sync();
        });
        useChecks_.push_back(use);
        grid->addWidget(use, row, column, Qt::AlignCenter);
        QLineEdit* mu = MakeEdit(this, form_.controls.permeability[r], 48);
        mu->setToolTip(
            QStringLiteral("蒸汽渗透系数 μ，10⁻⁴ g/(m·h·Pa)；“添加到材料库”时一并保存，空着为无数据"));
        binder_->bindEdit(form_.controls.permeability[r], mu);
        grid->addWidget(mu, row, column + 1);
    }
    // What the library says the factor of the chosen row applies to.
    correctionUse_ = MakeLabel(this, QString());
    correctionUse_->setObjectName(QStringLiteral("correctionUse"));
    correctionUse_->setWordWrap(true);

    // The library at the right.
    auto* library = new QVBoxLayout;
    library->addWidget(MakeLabel(this, QStringLiteral("备选材料库")));
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("materialFilter"));
    filter_->setPlaceholderText(QStringLiteral("筛选材料 (名称的一部分, 如 XPS、砌块)"));
    filter_->setClearButtonEnabled(true);
    library->addWidget(filter_);
    tree_->setObjectName(QStringLiteral("materialTree"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    // Expand buttons with lines between the items and at the root, as the classic style draws
    // them (the application style draws arrows only).
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        classic->setParent(tree_);
        tree_->setStyle(classic);
    }
    tree_->setIconSize(QSize(16, 16));
    tree_->setMinimumWidth(DialogUnitsX(f, 140));
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    library->addWidget(tree_, 1);
    // Read-only and scrolling: the figures can be selected and copied, a long note read whole.
    details_ = new QPlainTextEdit(this);
    details_->setObjectName(QStringLiteral("materialDetails"));
    details_->setReadOnly(true);
    details_->setPlaceholderText(QStringLiteral("所选材料的热物理性能、来源和可信度"));
    details_->setFixedHeight(QFontMetrics(f).lineSpacing() * 7 + 10);
    library->addWidget(details_);
    addToLibrary_ = new QPushButton(QStringLiteral("添加到材料库"), this);
    addToLibrary_->setObjectName(QStringLiteral("addToLibrary"));
    addToLibrary_->setToolTip(QStringLiteral("把所选颜色一行的材料存入用户材料库"));
    addToLibrary_->setAutoDefault(false);
    library->addWidget(addToLibrary_);

    auto* rowsColumn = new QVBoxLayout;
    rowsColumn->addLayout(grid);
    rowsColumn->addWidget(correctionUse_);
    rowsColumn->addStretch(1);
    auto* rows = new QHBoxLayout;
    rows->addLayout(rowsColumn);
    rows->addSpacing(DialogUnitsX(f, 6));
    rows->addLayout(library, 1);

    QPushButton* cancel = MakeButton(this, 2, QStringLiteral("取消"));
    QPushButton* ok = MakeButton(this, 1, QStringLiteral("确定"), true);
    connect(ok, &QPushButton::clicked, this, &MaterialDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &MaterialDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addSpacing(DialogUnitsX(f, 20));
    buttons->addWidget(ok);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows, 1);
    layout->addSpacing(DialogUnitsY(f, 4));
    layout->addLayout(buttons);

    form_.OnInitDialog();
    sync();
    fillTree();
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
                const int item = current ? current->data(0, Qt::UserRole).toInt() : -1;
                details_->setPlainText(QString::fromStdString(form_.TreeItemDetails(item)));
                form_.OnSelchangedMaterialTree(item);
                sync();
            });
    connect(binder_, &FormBinder::controlChanged, this, [this] { sync(); });
    connect(filter_, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(addToLibrary_, &QPushButton::clicked, this, [this] {
        if (form_.AddChosenRowToUserLibrary()) {
            fillTree();
            applyFilter();
        }
        sync();
    });
    setMinimumSize(DialogUnits(f, 513, 169).expandedTo(sizeHint()));
    GuideDialog::Attach(*this, QStringLiteral("materials.md"));
}

void MaterialDialog::sync() {
    binder_->sync();
    for (int r = 0; r < static_cast<int>(useChecks_.size()); ++r) {
        QCheckBox* use = useChecks_[static_cast<std::size_t>(r)];
        const bool hasFactor = !form_.rowCorrectedText[static_cast<std::size_t>(r)].empty();
        use->setEnabled(hasFactor);
        use->setChecked(form_.UseCorrection(r));
    }
    const int chosen = form_.colourIndex;
    QString use;
    if (chosen >= 0 && chosen < MaterialForm::kRows &&
        !form_.rowCorrectionUse[static_cast<std::size_t>(chosen)].empty())
        use = QStringLiteral("修正系数 a 适用于：") +
              QString::fromStdString(form_.rowCorrectionUse[static_cast<std::size_t>(chosen)]);
    correctionUse_->setText(use);
}

void MaterialDialog::applyFilter() {
    const std::vector<bool> visible = form_.VisibleTreeItems(filter_->text().toStdString());
    const bool filtering = !filter_->text().trimmed().isEmpty();
    for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree_->topLevelItem(g);
        auto shown = [&](QTreeWidgetItem* item) {
            const int i = item->data(0, Qt::UserRole).toInt();
            return i >= 0 && i < static_cast<int>(visible.size()) && visible[static_cast<std::size_t>(i)];
        };
        group->setHidden(!shown(group));
        for (int k = 0; k < group->childCount(); ++k)
            group->child(k)->setHidden(!shown(group->child(k)));
        // While filtering, the groups open to show what was found.
        group->setExpanded(filtering && shown(group));
    }
}

void MaterialDialog::fillTree() {
    tree_->clear();
    const auto& items = form_.TreeItems();
    std::vector<QTreeWidgetItem*> made(items.size(), nullptr);
    // Groups first, at the top level in library order, then each group's materials.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].parent >= 0)
            continue;
        auto* item = new QTreeWidgetItem(tree_, QStringList{QString::fromStdString(items[i].text)});
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setIcon(0, TreeIcon(items[i].image, items[i].selectedImage));
        made[i] = item;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int parent = items[i].parent;
        if (parent < 0 || parent >= static_cast<int>(made.size()) || !made[parent])
            continue;
        auto* item = new QTreeWidgetItem(made[parent], QStringList{QString::fromStdString(items[i].text)});
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setIcon(0, TreeIcon(items[i].image, items[i].selectedImage));
        made[i] = item;
    }
    tree_->setCurrentItem(nullptr);
    tree_->clearSelection();
}

void MaterialDialog::reject() {
    form_.OnCancel();
    QDialog::reject();
}

bool MaterialDialog::Run(MaterialForm& form, QWidget* parent) {
    return RunFormDialog<MaterialDialog>(form, parent);
}

} // namespace zelvin
