/*
 * Shows the construction layers as a table, one row per used slot, with the thermal totals and the
 * grid count below. The document holds the data: refresh rewrites the cells from it, and a typed
 * value goes from onItemChanged through editCell to the document's edit functions, after which the
 * document's listener has the table filled again. filling_ keeps the cells written by refresh from
 * being taken as typing. Two submenus hold settings of the current layer and are brought up to
 * date whenever the row or the data changes. Inserting a layer and choosing a material need host_.
 */
#include "ui/LayerTableDock.h"

#include "document/CZelvinDoc.h"
#include "document/DesignInputs.h"
#include "document/FactorSourceText.h"
#include "document/LayerCorrection.h"
#include "document/LayerFactorUse.h"
#include "document/LayerFullName.h"
#include "document/ProcessState.h"
#include "document/WinterCheck.h"
#include "document/WinterSettings.h"
#include "document/forms/DialogCommands.h"
#include "document/forms/LayerCellEdit.h"
#include "document/forms/LayerProperties.h"
#include "engine/SteadyIndices.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace zelvin {

namespace {

// For calculated figures, with a fixed number of decimals; an infinite or undefined value shows as
// "--" instead of "inf" or "nan".
QString Number(float v, int decimals) {
    return std::isfinite(v) ? QString::number(v, 'f', decimals) : QStringLiteral("--");
}

// An editable value as the layer dialog shows it: six significant digits.
QString Editable(float v) {
    return std::isfinite(v) ? QString::number(v, 'g', 6) : QStringLiteral("--");
}

// Heading and tooltip of one column, as UTF-8 text.
struct ColumnHead {
    const char* text;
    const char* tip;
};

// Indexed by column number, so the entries must keep the order of the column constants and of the
// cells array in refresh; moving one alone would put figures under the wrong heading.
const ColumnHead kHeads[LayerTableDock::kColumnCount] = {
    {"材料名称", "材料名称（双击选择材料）"},
    {"厚度 (mm)", "厚度，mm；外侧各层随之移动"},
    {"网格数", "网格数（1～1000）"},
    {"λ", "导热系数 λ（按输入值），W/(m·K)"},
    {"a", "导热系数修正系数 a（在材料对话框中设定）"},
    {"λc", "修正后导热系数 λc = a·λ，W/(m·K)；勾选“计算用 λc”的层以 λc 计算 S、R、D"},
    {"ρ", "容重 ρ，kg/m³"},
    {"c", "比热 c，kJ/(kg·K)"},
    {"S", "计算所用的蓄热系数 S，W/(m²·K)"},
    {"R", "热阻 R，m²·K/W"},
    {"D", "热惰性指标 D"},
    {"μ\n10⁻⁴ g/(m·h·Pa)",
     "蒸汽渗透系数 μ，10⁻⁴ "
     "g/(m·h·Pa)，冬季内部冷凝验算所用；灰色为材料库的数值，输入数值为本层所设，留空恢复材料库的数值"},
};

// The layer value typed into an editable column.
std::optional<LayerValue> EditedValue(int column) {
    switch (column) {
    case LayerTableDock::kThickness:
        return LayerValue::Thickness;
    case LayerTableDock::kDivisions:
        return LayerValue::Divisions;
    case LayerTableDock::kConductivity:
        return LayerValue::Conductivity;
    case LayerTableDock::kDensity:
        return LayerValue::Density;
    case LayerTableDock::kSpecificHeat:
        return LayerValue::SpecificHeat;
    // Covers the read-only columns and also μ, which is editable but is no LayerValue;
    // EditableColumn and editCell treat μ by itself.
    default:
        return std::nullopt;
    }
}

// Decides both which cells refresh makes editable and which columns editCell accepts, so the two
// cannot disagree.
bool EditableColumn(int column) {
    return EditedValue(column).has_value() || column == LayerTableDock::kVapourPermeability;
}

QString MuText(double mu) {
    return QString::number(mu, 'g', 6);
}

} // namespace

LayerTableDock::LayerTableDock(CZelvinDoc& doc, QWidget* parent)
    : QDockWidget(QStringLiteral("构造层"), parent), doc_(doc) {
    setObjectName(QStringLiteral("layerTableDock"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);

    table_ = new QTableWidget(0, kColumnCount, body);
    table_->setObjectName(QStringLiteral("layerTable"));
    for (int c = 0; c < kColumnCount; ++c) {
        auto* head = new QTableWidgetItem(QString::fromUtf8(kHeads[c].text));
        head->setToolTip(QString::fromUtf8(kHeads[c].tip));
        table_->setHorizontalHeaderItem(c, head);
    }
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at most is selected, as the commands and the setting menus act on a single current
    // slot.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // The context menu is made of the table's own actions, which is why the submenus and the edit
    // actions are added to the table.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The figures take the room they need; the names keep theirs (the table scrolls sideways
    // in a narrow dock rather than cutting them).
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Its width is set by refresh from nameColumnWidth, and the user may drag it until the next
    // refresh.
    table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setWordWrap(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    layout->addWidget(table_, 1);

    totals_ = new QLabel(body);
    totals_->setObjectName(QStringLiteral("layerTotals"));
    totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    totals_->setWordWrap(true);
    layout->addWidget(totals_);
    gridTotal_ = new QLabel(body);
    gridTotal_->setObjectName(QStringLiteral("layerGridTotal"));
    gridTotal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(gridTotal_);

    setWidget(body);

    // Connected before the first refresh, whose writes to the cells raise this signal as well;
    // filling_ makes the handler ignore them.
    connect(table_, &QTableWidget::itemChanged, this, &LayerTableDock::onItemChanged);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &LayerTableDock::onCellDoubleClicked);
    // Moving along a row keeps the same layer, so the menus and the signal wait for another row.
    // filling_ is not asked here: a refresh that moves the current row also emits
    // currentSlotChanged.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) {
            updateLayerSettingMenus();
            emit currentSlotChanged(currentSlot());
        }
    });
    // Has to come before refresh, which ends by updating these menus.
    addLayerSettingMenus();
    refresh();
}

namespace {

// The choices of the two layer settings: the key the CLI takes and the menu text; the first
// is "automatic", its text completed with what it comes to for the layer.
struct SettingChoice {
    // Passed to the edit function as it stands; the empty key stands for automatic.
    const char* key;
    const char* text;
    const char* name; // object name
};
// The order is fixed: updateLayerSettingMenus ticks entry 0 for automatic, 1 for yes and 2 for no.
constexpr SettingChoice kRoleChoices[3] = {{"", "按材料自动", "layerRoleAuto"},
                                           {"yes", "是保温层", "layerRoleYes"},
                                           {"no", "不是保温层", "layerRoleNo"}};
// Same rule of order: 0 is automatic, 1 external and 2 internal.
constexpr SettingChoice kUseChoices[3] = {{"", "按层的位置自动", "layerUseAuto"},
                                          {"external", "外保温", "layerUseExternal"},
                                          {"internal", "内保温", "layerUseInternal"}};

} // namespace

void LayerTableDock::addLayerSettingMenus() {
    // Kept as a member because setEditActions later inserts the edit actions in front of it, which
    // puts them above the two submenus.
    settingsSeparator_ = new QAction(this);
    settingsSeparator_->setSeparator(true);
    table_->addAction(settingsSeparator_);
    // Builds one submenu of three exclusive choices, puts its actions and group into the members
    // passed in, and hands a chosen key to the given edit function.
    auto build = [&](const char* title, const char* tip, const SettingChoice(&choices)[3],
                     QAction*(&actions)[3], QActionGroup*& group,
                     bool (*edit)(CZelvinDoc&, int, std::string_view)) {
        auto* menu = new QMenu(QString::fromUtf8(title), this);
        menu->menuAction()->setToolTip(QString::fromUtf8(tip));
        menu->menuAction()->setStatusTip(QString::fromUtf8(tip));
        group = new QActionGroup(menu);
        group->setExclusive(true);
        for (int k = 0; k < 3; ++k) {
            QAction* a = menu->addAction(QString::fromUtf8(choices[k].text));
            a->setObjectName(QString::fromUtf8(choices[k].name));
            a->setCheckable(true);
            group->addAction(a);
            const char* key = choices[k].key;
            // The captures are copies, as build's own variables are gone when the user chooses.
            // The key points to a string literal and stays valid.
            connect(a, &QAction::triggered, this, [this, edit, key] {
                // Read when the action is triggered, so one set of actions serves whichever layer
                // is current then.
                const int slot = currentSlot();
                if (slot >= 0)
                    edit(doc_, slot, key);
                updateLayerSettingMenus(); // a refused or unchanged choice shows the layer's own again
            });
            actions[k] = a;
        }
        table_->addAction(menu->menuAction());
    };
    build("冬季验算的保温层", "本层在冬季内部冷凝验算中是否算作保温层（自动：按材料，未知材料按 λ < 0.25）",
          kRoleChoices, roleActions_, roleGroup_, &EditLayerInsulationRole);
    build("修正系数使用部位",
          "本层导热系数修正系数 a 按表B.2 的哪一列取值（自动：在最重一层以外为外保温，以内为内保温）",
          kUseChoices, useActions_, useGroup_, &EditLayerFactorUse);
}

// Finds the action by the key of its choice, "" being automatic; an unknown key gives nullptr. The
// key itself must not be null, as it is compared as a string.
QAction* LayerTableDock::insulationRoleAction(const char* key) const {
    for (int k = 0; k < 3; ++k)
        if (std::string_view(kRoleChoices[k].key) == key)
            return roleActions_[k];
    return nullptr;
}

QAction* LayerTableDock::factorUseAction(const char* key) const {
    for (int k = 0; k < 3; ++k)
        if (std::string_view(kUseChoices[k].key) == key)
            return useActions_[k];
    return nullptr;
}

// Puts the ticks on what is stored for the current layer, then completes the automatic entries
// with what automatic means for it. Called after a row change, a menu choice and each refresh.
void LayerTableDock::updateLayerSettingMenus() {
    // Nothing to update until the menus have been built.
    if (!roleActions_[0])
        return;
    const int slot = currentSlot();
    // The same count that sets the number of rows in refresh; with no current row, slot is -1 and
    // the menus are disabled.
    const bool any = slot >= 0 && slot < UsedSlots(doc_.field().layerSet);
    for (QAction* a : roleActions_)
        a->setEnabled(any);
    for (QAction* a : useActions_)
        a->setEnabled(any);
    if (!any) {
        // Without a layer the automatic entries go back to their plain text, so no result of an
        // earlier layer stays in them.
        roleActions_[0]->setText(QString::fromUtf8(kRoleChoices[0].text));
        useActions_[0]->setText(QString::fromUtf8(kUseChoices[0].text));
        return;
    }
    const nlohmann::json& companion = doc_.companion();
    // The companion's settings are looked up by this live layer number, not by the table's slot.
    const int live = LiveLayerOfSlot(doc_.field().layerSet, slot);
    const std::optional<bool> role = StoredInsulationRole(companion, live);
    // Nothing stored ticks entry 0, a stored true entry 1 and a stored false entry 2. Ticking from
    // code raises no triggered signal, so this does not edit the document.
    roleActions_[role ? (*role ? 1 : 2) : 0]->setChecked(true);
    const std::optional<FactorUse> use = StoredFactorUse(companion, live);
    useActions_[use ? (*use == FactorUse::External ? 1 : 2) : 0]->setChecked(true);

    // What "automatic" comes to for this layer.
    const DesignSection section = MakeDesignSection(doc_);
    // The section is read by slot below, so it has to match the layer set; if it does not, the
    // ticks are already set and the automatic texts stay as they were.
    if (!section.Fits(doc_.field().layerSet))
        return;
    const DesignLayer& l = section.at(slot);
    VapourPermeabilityTable vapour;
    LoadVapourPermeabilities(doc_.state().dataDirectory, doc_.state().userLibraryPath, vapour);
    // An empty companion and layer -1 leave the stored choice out, so the answer is what the
    // material alone gives, even when the user has chosen yes or no.
    const std::optional<bool> byMaterial =
        LayerInsulationRole(nlohmann::json::object(), -1, l.name, l.density, vapour);
    // A material without an answer is judged by its conductivity: 0.24 counts as insulation, 0.25
    // does not.
    const bool insulation = byMaterial ? *byMaterial : l.conductivity < 0.25F;
    roleActions_[0]->setText(QStringLiteral("按材料自动（现为：%1）")
                                 .arg(insulation ? QStringLiteral("保温层") : QStringLiteral("非保温层")));
    useActions_[0]->setText(QStringLiteral("按层的位置自动（现为：%1）")
                                .arg(DefaultFactorUse(section, slot) == FactorUse::External
                                         ? QStringLiteral("外保温")
                                         : QStringLiteral("内保温")));
}

// Shows each action twice, as a button under the table and as an entry of the table's context
// menu. The list must start with insert and then delete, because the keys are tied to positions.
// Meant for a single call: another would add a second row of buttons.
void LayerTableDock::setEditActions(const QList<QAction*>& actions) {
    auto* buttons = new QHBoxLayout;
    for (QAction* a : actions) {
        auto* b = new QToolButton(widget());
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(b);
        table_->insertAction(settingsSeparator_, a);
    }
    buttons->addStretch(1);
    // Position 1 lies between the table and the totals.
    static_cast<QVBoxLayout*>(widget()->layout())->insertLayout(1, buttons);
    // Insert and Delete in the table insert and delete layers (the first two actions), and
    // Tab leaves the table for the next widget instead of walking its cells.
    const Qt::Key keys[] = {Qt::Key_Insert, Qt::Key_Delete};
    for (int k = 0; k < 2 && k < actions.size(); ++k) {
        auto* shortcut = new QShortcut(QKeySequence(keys[k]), table_);
        // Works while the table itself has the focus; in an open cell editor, Delete still removes
        // characters.
        shortcut->setContext(Qt::WidgetShortcut);
        QAction* a = actions[k];
        connect(shortcut, &QShortcut::activated, a, [a] {
            if (a->isEnabled())
                a->trigger();
        });
    }
    table_->setTabKeyNavigation(false);
}

int LayerTableDock::nameColumnWidth() const {
    // As wide as the longest name, and room for eight characters at least.
    int name = table_->fontMetrics().horizontalAdvance(QStringLiteral("重砂浆粘土砖砌体"));
    for (int r = 0; r < table_->rowCount(); ++r) {
        if (const QTableWidgetItem* item = table_->item(r, kName))
            name = std::max(name, table_->fontMetrics().horizontalAdvance(item->text()));
    }
    // The 16 pixels leave room for the cell's margins beside the text.
    return name + 16;
}

// The width at which no column needs sideways scrolling. The name column counts with the width it
// needs, not the one the user may have dragged it to, and the vertical scroll bar counts even
// while hidden.
int LayerTableDock::preferredWidth() const {
    int columns = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        if (c != kName)
            columns += table_->columnWidth(c);
    }
    const int name = nameColumnWidth();
    const int rows = table_->verticalHeader()->sizeHint().width();
    const int bar = table_->verticalScrollBar()->sizeHint().width();
    return columns + name + rows + bar + 2 * table_->frameWidth() + 12;
}

QString LayerTableDock::totalsText() const {
    return totals_->text();
}

QString LayerTableDock::gridTotalText() const {
    return gridTotal_->text();
}

// Rows and slots have the same numbers; -1 means that no row is current.
int LayerTableDock::currentSlot() const {
    const int row = table_->currentRow();
    return row >= 0 && row < table_->rowCount() ? row : -1;
}

// A slot outside the table is ignored. The current column is kept, or column 0 taken when there is
// none, as setCurrentCell needs a valid one.
void LayerTableDock::selectSlot(int slot) {
    if (slot >= 0 && slot < table_->rowCount())
        table_->setCurrentCell(slot, std::max(0, table_->currentColumn()));
}

// Rewrites every row from the document, keeping the current cell as far as the new number of rows
// allows. Cell items are reused, so what an earlier fill left on them is reset before anything is
// marked.
void LayerTableDock::refresh() {
    const TempField& field = doc_.field();
    const int count = UsedSlots(field.layerSet);
    // Noted before the row count changes, because removing rows can move the current cell.
    const int keep = currentSlot();
    const int keepColumn = table_->currentColumn();
    // From here to the end each change of a cell raises itemChanged; without this flag the rounded
    // texts would be written back to the document as if typed.
    filling_ = true;
    table_->setRowCount(count);
    // The indices as the run and the K and D listing form them (λc where it is ticked); a value
    // that cannot be formed shows "--".
    const DesignSection section = MakeDesignSection(doc_);
    // Takes the section just made, so S, R and D follow the same choice between λ and λc as the
    // section does.
    const SteadyIndices s = ComputeSteadyIndices(field, section);
    // The vapour permeabilities as the winter checks find them; both files are small.
    VapourPermeabilityTable vapour;
    LoadVapourPermeabilities(doc_.state().dataDirectory, doc_.state().userLibraryPath, vapour);
    for (int i = 0; i < count; ++i) {
        const Layer& l = field.layerSet.layers[i];
        const DesignLayer& design = section.at(i);
        // A layer without a factor leaves the a and λc cells blank rather than showing 0.
        const bool hasFactor = design.factor > 0;
        const std::string& recordName = l.materialName;
        // Name and vapour permeability are kept in the companion under the live layer number, so
        // the slot is translated first.
        const int live = LiveLayerOfSlot(field.layerSet, i);
        const std::string name = LayerFullName(doc_.companion(), live, recordName);
        // Looked up by the full name, not by the one in the layer record, so the name has to be
        // formed first.
        const LayerVapourPermeability mu = FindLayerVapourPermeability(doc_.companion(), live, name, vapour);
        // In the order of kHeads. Thickness is the distance between the layer's two faces, and λc
        // is a times the entered λ: a = 1.2 and λ = 0.05 show 0.0600, whether or not the
        // calculation uses it. RS fills the D column. A missing μ leaves its cell empty.
        const QString cells[kColumnCount] = {
            QString::fromStdString(name),
            Editable(l.xRight - l.xLeft),
            QString::number(l.divisions),
            Editable(l.conductivity),
            hasFactor ? Number(design.factor, 2) : QString(),
            hasFactor ? Number(design.factor * design.enteredConductivity, 4) : QString(),
            Editable(l.density),
            Editable(l.specificHeat),
            Number(s.layers[i].S, 2),
            Number(s.layers[i].R, 3),
            Number(s.layers[i].RS, 3),
            mu.mu ? MuText(*mu.mu) : QString(),
        };
        for (int c = 0; c < kColumnCount; ++c) {
            QTableWidgetItem* item = table_->item(i, c);
            if (!item) {
                item = new QTableWidgetItem;
                table_->setItem(i, c, item);
            }
            item->setText(cells[c]);
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (EditableColumn(c))
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            item->setTextAlignment(c == kName ? Qt::AlignLeft | Qt::AlignVCenter
                                              : Qt::AlignRight | Qt::AlignVCenter);
            // Clears the grey and the tooltip of the last fill; otherwise a μ now typed for the
            // layer would still look like a library value.
            item->setForeground(QBrush());
            item->setToolTip(QString());
        }
        // The factor's source and confidence where the user reads the factor.
        if (hasFactor) {
            const QString line = QString::fromStdString(FactorLineText(design));
            table_->item(i, kCorrectionFactor)->setToolTip(line);
            table_->item(i, kCorrectedConductivity)->setToolTip(line);
        }
        // A factor that is not ticked (the tooltip says so): λc is shown for information, the
        // calculation uses λ.
        if (hasFactor && !design.factorInUse) {
            QTableWidgetItem* item = table_->item(i, kCorrectedConductivity);
            item->setForeground(table_->palette().brush(QPalette::Disabled, QPalette::Text));
        }
        // μ not typed for the layer: the library's value in grey, or nothing to say it is missing.
        QTableWidgetItem* muItem = table_->item(i, kVapourPermeability);
        // The source decides the look: typed values keep the normal colour, values of either
        // library are grey, and a missing one has just a tooltip asking for input.
        switch (mu.source) {
        case VapourSource::Typed:
            muItem->setToolTip(QStringLiteral("本层输入的数值（留空恢复材料库的数值）"));
            break;
        case VapourSource::UserLibrary:
        case VapourSource::Table:
            muItem->setForeground(table_->palette().brush(QPalette::Disabled, QPalette::Text));
            muItem->setToolTip(mu.source == VapourSource::UserLibrary
                                   ? QStringLiteral("用户材料库的数值（可输入本层的数值）")
                                   : QStringLiteral("材料表的数值（可输入本层的数值）"));
            break;
        case VapourSource::None:
            muItem->setToolTip(QStringLiteral("材料库无数据：内部冷凝验算前请输入"));
            break;
        }
    }
    // A name is never cut without its whole text at hand.
    for (int i = 0; i < count; ++i) {
        QTableWidgetItem* item = table_->item(i, kName);
        item->setToolTip(item->text());
    }
    // Follows the filling, as the width is measured from the names now in the cells.
    table_->setColumnWidth(kName, nameColumnWidth());
    if (count > 0) {
        totals_->setText(QStringLiteral("R0 = %1 m²·K/W    K = %2 W/(m²·K)    D = %3")
                             .arg(Number(s.R0, 3), Number(s.K, 3), Number(s.D, 3)));
    } else {
        totals_->setText(QStringLiteral("没有构造层"));
    }
    // The grid against its limit, before a run finds it too fine.
    const long long columns = GridColumnTotal(field.layerSet);
    // A total equal to the limit is still allowed; one more turns the line red and changes its
    // tooltip.
    gridOver_ = columns > kMaxColumns;
    gridTotal_->setText(QStringLiteral("网格数合计 %1 / %2").arg(columns).arg(kMaxColumns));
    gridTotal_->setStyleSheet(gridOver_ ? QStringLiteral("color: #c00000; font-weight: bold;") : QString());
    gridTotal_->setToolTip(
        gridOver_ ? QStringLiteral("各层网格数之和超过 %1：计算温度分布会停止，请减少网格数").arg(kMaxColumns)
                  : QStringLiteral("各层网格数之和，计算温度分布允许至多 %1 个").arg(kMaxColumns));
    // If the last of four rows was current and one layer is gone, keep = 3 becomes row 2. With
    // nothing current before, nothing is selected now.
    if (keep >= 0 && count > 0)
        table_->setCurrentCell(std::min(keep, count - 1), std::max(0, keepColumn));
    filling_ = false;
    // Called outright, because the layer in the current row may have changed while the row number,
    // and so the table's signal, did not.
    updateLayerSettingMenus();
}

// Passes typed text to the document and returns whether it changed anything. A read-only column or
// a slot without a layer is turned away before the document is touched.
bool LayerTableDock::editCell(int slot, int column, const QString& text) {
    if (!EditableColumn(column) || slot < 0 || slot >= doc_.field().layerSet.layerCount)
        return false;
    // EditedValue has a value in the second branch: EditableColumn let through nothing else but μ,
    // which the first branch takes.
    const bool changed = column == kVapourPermeability
                             ? EditLayerVapourPermeability(doc_, slot, text.toStdString())
                             : EditLayerValue(doc_, slot, *EditedValue(column), text.toStdString());
    // No change means that the document's listener may not run, so the typed text has to be
    // replaced here.
    if (!changed)
        refresh(); // a refused value: the cell shows the layer's own again
    return changed;
}

void LayerTableDock::onItemChanged(QTableWidgetItem* item) {
    if (filling_ || !item)
        return;
    // Typing ends here; the document's listener fills the table again.
    editCell(item->row(), item->column(), item->text());
}

// Name cells are not editable in place, so a double click on one opens the choice of material
// instead. On the other editable columns the same click starts the cell editor.
void LayerTableDock::onCellDoubleClicked(int row, int column) {
    if (column != kName || !host_)
        return;
    ChooseMaterialOfLayer(doc_, row, *host_);
}

bool LayerTableDock::insertLayer() {
    if (!host_)
        return false;
    const int count = doc_.field().layerSet.layerCount;
    // The new layer takes the place of the current one, or goes to the end when no row is current.
    const int at = currentSlot() >= 0 ? currentSlot() : count;
    // Any result but 1 counts as not inserted and leaves the selection alone.
    if (InsertLayerWithDialog(doc_, at, *host_) != 1)
        return false;
    // Relies on the table having been filled again by now: for a layer added at the end, the row
    // must exist or selectSlot ignores it.
    selectSlot(at);
    return true;
}

bool LayerTableDock::deleteLayer() {
    const int slot = currentSlot();
    // With no current row the document is not asked at all.
    return slot >= 0 && doc_.DeleteLayer(slot);
}

// The direction is added to the slot to find the new place, so -1 moves the layer one row up and 1
// one row down. The selection follows the layer, and repeated calls keep moving the same one.
bool LayerTableDock::moveLayer(int direction) {
    const int slot = currentSlot();
    if (slot < 0 || !doc_.MoveLayer(slot, direction))
        return false;
    selectSlot(slot + direction);
    return true;
}

} // namespace zelvin
