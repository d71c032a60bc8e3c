/*
 * Runs the material dialog: seven editable rows of recent materials beside a tree of library and
 * user materials. Row values live as texts, and each handler first reads the boxes into them, then
 * recomputes what depends on them (S, λc and the tick for using the factor) and shows the result.
 * Choosing a tree item fills the row whose radio is selected. Confirming only validates, warns and
 * records the selected row; the rows themselves reach the process state through StoreInto. The
 * tree, the user materials and the μ table are held by the form and have to be kept in step when a
 * material is added.
 */
#include "document/forms/MaterialForm.h"
#include "engine/InputBounds.h"

#include "document/ProcessState.h"
#include "document/TextFilter.h"
#include "document/WinterCheck.h"
#include "document/data/MaterialLibrary.h"
#include "document/forms/FormText.h"
#include "document/forms/NumericEntryFilter.h"
#include "engine/LayerEdges.h"
#include "engine/PlausibleRanges.h"
#include "engine/StorageCoefficient.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelvin {

namespace {

// Row of `control` in one of the columns, -1 when it is not there.
int RowOf(const MaterialForm::RowControls& column, FormControl control) {
    for (int r = 0; r < MaterialForm::kRows; ++r)
        if (column[r] == control)
            return r;
    return -1;
}

// The number a box holds: 0 for an empty box, -1 for one that is not a number `valid` accepts.
template <class Valid> float BoxValueOf(const std::string& text, Valid valid) {
    // The two failure values can share the float result because the accepted numbers are positive:
    // for a factor, "  " gives 0, "1.2" gives 1.2, and both "abc" and "0.5" give -1. Callers test
    // > 0 for a usable value and < 0 for one to refuse.
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    if (t.empty())
        return 0;
    float v = 0;
    if (!ParseFloatField(t, v) || !std::isfinite(v) || !valid(v))
        return -1;
    return v;
}

// The factor a box holds: a number from 1 to 3.
float CorrectionOf(const std::string& text) {
    return BoxValueOf(text, [](float a) { return kCorrectionFactorBound.Holds(a); });
}

// The μ a box holds: a positive number.
float PermeabilityOf(const std::string& text) {
    return BoxValueOf(text, [](float mu) { return kVapourPermeabilityBound.Holds(mu); });
}

// A row's name as the recent list and a layer made of it keep it: its first 30 GBK bytes,
// never half a character.
std::string RecentListName(const std::string& name) {
    // The limit counts GBK bytes, not characters. A name of one Latin letter and fifteen Chinese
    // characters has 1 + 30 = 31 bytes, so it is cut after the fourteenth Chinese character, at 29
    // bytes.
    const std::string gbk = Utf8ToGbk(name);
    return GbkToUtf8(std::string_view(gbk).substr(0, GbkPrefixLength(gbk, kRecentNameBytes)));
}

bool LongerThanRecentList(const std::string& name) {
    return Utf8ToGbk(name).size() > kRecentNameBytes;
}

// The tree control hands back at most 29 bytes of an item's text (GBK): a longer library name
// is looked up by that part.
constexpr std::size_t kTreeItemTextBytes = 29;

std::string FactorText(float a) {
    return a > 0 ? Format("%.2f", static_cast<double>(a)) : std::string();
}

} // namespace

// Keeps pointers to the state and the library, so both must outlive the form. The rows are filled
// first, then bound to their controls; the μ texts and the tree come last because they need the
// user materials loaded.
MaterialForm::MaterialForm(ProcessState& state, const MaterialLibrary& library)
    : state_(&state), library_(&library) {
    for (int r = 0; r < kRows; ++r) {
        // Recent materials are counted from 1 and rows from 0: row 0 shows entry 1, row 6 shows
        // entry 7.
        const RecentMaterial& m = state.recentMaterials[r + 1];
        rowDensityText[r] = Format("%.2f", static_cast<double>(m.density));
        rowConductivityText[r] = Format("%.3f", static_cast<double>(m.conductivity));
        rowSpecificHeatText[r] = Format("%.3f", static_cast<double>(m.specificHeat));
        rowStorageCoefficient[r] = m.storageCoefficient;
        // fullName is filled only for a name too long for the recent list; otherwise the short
        // name is already the whole one.
        rowName[r] = m.fullName.empty() ? m.name : m.fullName;
        rowCorrectionText[r] = FactorText(m.correctionFactor);
        rowUseCorrection[r] = m.correctionFactor > 0 && m.useCorrection;
        // Needs the conductivity and factor texts of the row, so it comes after both.
        UpdateCorrected(r);
    }

    Controls& c = controls;
    std::vector<FormControl*> radios;
    for (FormControl& radio : c.radio)
        radios.push_back(&radio);
    BindRadioGroup(radios, colourIndex);
    for (int r = 0; r < kRows; ++r)
        BindText(c.density[r], rowDensityText[r], false);
    for (int r = 0; r < kRows; ++r)
        BindText(c.conductivity[r], rowConductivityText[r], false);
    for (int r = 0; r < kRows; ++r)
        BindText(c.specificHeat[r], rowSpecificHeatText[r], false);
    // S is derived from the three property boxes and bound read-only, as is the corrected
    // conductivity below.
    for (int r = 0; r < kRows; ++r)
        BindFloat(c.storage[r], rowStorageCoefficient[r], true);
    for (int r = 0; r < kRows; ++r)
        BindText(c.name[r], rowName[r], false, kMaxNameChars);
    for (int r = 0; r < kRows; ++r)
        BindText(c.correction[r], rowCorrectionText[r], false, 8);
    for (int r = 0; r < kRows; ++r)
        BindText(c.corrected[r], rowCorrectedText[r], true);
    for (int r = 0; r < kRows; ++r)
        BindText(c.permeability[r], rowPermeabilityText[r], false, 12);

    // A library that fails to load gives a warning and the dialog still opens.
    if (const DataFileStatus users = LoadUserMaterials(state.userLibraryPath, user_); !users.ok())
        ShowMessage(users.message, MessageKind::warning);
    LoadVapourPermeabilities(state.dataDirectory, {}, vapour_);
    sources_.Load(state.dataDirectory + MaterialSourceTable::kFileName); // missing: no sources shown
    // The user's μ values are entered after the table has been loaded and before the rows look
    // theirs up, so a row can show a value that exists only in the user library.
    for (const UserMaterial& u : user_)
        if (u.vapourPermeability > 0)
            vapour_.SetUserValue(u.name, u.vapourPermeability);
    for (int r = 0; r < kRows; ++r) {
        const std::optional<double> mu = vapour_.Find(rowName[r]);
        rowPermeabilityText[r] = mu ? Format("%.6g", *mu) : std::string();
    }
    BuildTree();
}

void MaterialForm::BuildTree() {
    const MaterialLibrary& library = *library_;
    // Rebuilding gives the items new places when a user material was added, so tree indexes taken
    // earlier must not be kept.
    tree_.clear();
    // The tree: every group at the top level, then each group's materials under it. Counts
    // are bounded by the library's capacities, whatever the file declared.
    const int groups = std::clamp(library.groupCount, 0, MaterialLibrary::kMaxGroups);
    const int materials = std::clamp(library.totalMaterials, 0, MaterialLibrary::kMaxMaterials);
    auto imageOf = [](int g) { return g + 1 < 6 ? g + 1 : -1; };
    for (int g = 0; g < groups; ++g) {
        TreeItem item;
        item.group = g;
        item.text = library.groups[g].name;
        item.image = imageOf(g);
        tree_.push_back(std::move(item));
    }
    // The library stores its materials in one run, group after group; next walks through that run
    // across all groups.
    int next = 0;
    for (int g = 0; g < groups; ++g) {
        // A group can take no more than what is left, and since next never passes materials the
        // upper limit stays at 0 or above, as std::clamp requires. With 10 materials and groups
        // declaring 6 and 7, the second group gets 4.
        const int count = std::clamp(library.groups[g].count, 0, materials - next);
        for (int k = 0; k < count; ++k, ++next) {
            const MaterialEntry& m = library.materials[next];
            TreeItem item;
            // The groups were pushed first, so the tree index of group g is g itself. Putting
            // anything before them would break this parent link.
            item.parent = g;
            item.group = g;
            item.material = next;
            item.text = m.name;
            item.image = imageOf(g);
            tree_.push_back(std::move(item));
        }
    }
    // The user's own materials, as one more group after the library's (once there is one).
    if (user_.empty())
        return;
    // Taken before the push, the size is the index the user group is about to get.
    const int userGroup = static_cast<int>(tree_.size());
    TreeItem group;
    group.group = groups;
    group.text = std::string(kUserMaterialGroupName);
    group.image = imageOf(groups);
    tree_.push_back(std::move(group));
    for (std::size_t k = 0; k < user_.size(); ++k) {
        TreeItem item;
        item.parent = userGroup;
        item.group = groups;
        item.userMaterial = static_cast<int>(k);
        item.text = user_[k].name;
        item.image = imageOf(groups);
        tree_.push_back(std::move(item));
    }
}

std::vector<bool> MaterialForm::VisibleTreeItems(std::string_view utf8Filter) const {
    std::vector<bool> visible(tree_.size(), false);
    // Kept apart from visible on purpose. A group shown only because one of its materials matches
    // must not bring in the rest; a group whose own name matches shows all its materials.
    std::vector<bool> groupMatches(tree_.size(), false);
    for (std::size_t i = 0; i < tree_.size(); ++i)
        if (tree_[i].parent < 0)
            visible[i] = groupMatches[i] = MatchesFilter(tree_[i].text, utf8Filter);
    // The second pass handles the materials and needs the verdict on every group, so the two loops
    // cannot be merged: the user group stands after the library's materials.
    for (std::size_t i = 0; i < tree_.size(); ++i) {
        const int parent = tree_[i].parent;
        if (parent < 0 || parent >= static_cast<int>(tree_.size()))
            continue;
        if (groupMatches[static_cast<std::size_t>(parent)] || MatchesFilter(tree_[i].text, utf8Filter)) {
            visible[i] = true;
            visible[static_cast<std::size_t>(parent)] = true;
        }
    }
    return visible;
}

void MaterialForm::UpdateCorrected(int r) {
    // With a = 1.2 and λ = 0.045 the row shows 0.0540. An empty or refused factor clears the
    // corrected value and the tick together, so a row is not left ticked without a usable factor.
    const float a = CorrectionOf(rowCorrectionText[r]);
    const float lambda = LeadingNumber(rowConductivityText[r]);
    rowCorrectedText[r] = a > 0 ? Format("%.4f", static_cast<double>(a * lambda)) : std::string();
    if (a <= 0)
        rowUseCorrection[r] = false;
}

void MaterialForm::SetUseCorrection(int row, bool use) {
    if (row < 0 || row >= kRows)
        return;
    // Reads the boxes first so that the factor tested is the one now typed. Ticking a row without
    // a valid factor leaves it unticked.
    ReadAllFields();
    rowUseCorrection[row] = use && CorrectionOf(rowCorrectionText[row]) > 0;
}

void MaterialForm::FillRow(int r, const std::string& name, float conductivity, float density,
                           float specificHeat, float correctionFactor, const std::string& correctionUse) {
    // Field and box are set together, because the change handler run below reads every box back
    // into its field; a box still holding the old name would undo the new one.
    rowName[r] = name;
    SetControlText(controls.name[r], name);
    // Setting each property box counts as a change of it and runs its rule at once.
    rowConductivityText[r] = Format("%f", static_cast<double>(conductivity));
    ChangeControlText(controls.conductivity[r], Format("%.3f", static_cast<double>(conductivity)));
    // The read inside the handler replaces this longer text by the rounded one in the box.
    rowDensityText[r] = Format("%f", static_cast<double>(density));
    ChangeControlText(controls.density[r], Format("%.1f", static_cast<double>(density)));
    rowSpecificHeatText[r] = Format("%f", static_cast<double>(specificHeat));
    ChangeControlText(controls.specificHeat[r], Format("%.2f", static_cast<double>(specificHeat)));
    // The handler has just worked S out from rounded box texts, and on the first boxes from a mix
    // of old and new properties. This sets it again from the full figures given.
    rowStorageCoefficient[r] = StorageCoefficientOf(conductivity, density, specificHeat);
    SetControlText(controls.storage[r], Format("%.3f", static_cast<double>(rowStorageCoefficient[r])));
    rowCorrectionText[r] = FactorText(correctionFactor);
    SetControlText(controls.correction[r], rowCorrectionText[r]);
    // Only a first guess: UpdateCorrected, called next, takes the tick away again when the factor
    // does not read as 1 to 3. A given factor of 0.5 is ticked here and unticked there.
    rowUseCorrection[r] = correctionFactor > 0;
    rowCorrectionUse[r] = correctionUse;
    UpdateCorrected(r);
    SetControlText(controls.corrected[r], rowCorrectedText[r]);
}

bool MaterialForm::AddChosenRowToUserLibrary() {
    if (!ReadAllFields())
        return false;
    const int r = colourIndex;
    if (r < 0 || r >= kRows)
        return false;
    // 0 means an empty box and is accepted as no correction; -1 is refused. This and the μ check
    // stand before AddUserMaterial, so a refused entry does not reach the user library.
    const float a = CorrectionOf(rowCorrectionText[r]);
    if (a < 0) {
        ShowMessage("修正系数 a 应是 1 到 3 之间的数, 或者空着 (不修正) !", MessageKind::warning);
        return false;
    }
    UserMaterial m;
    m.name = rowName[r];
    // Only trailing spaces are dropped; leading ones stay part of the name.
    while (!m.name.empty() && m.name.back() == ' ')
        m.name.pop_back();
    m.conductivity = LeadingNumber(rowConductivityText[r]);
    m.density = LeadingNumber(rowDensityText[r]);
    m.specificHeat = LeadingNumber(rowSpecificHeatText[r]);
    m.correctionFactor = a;
    const float mu = PermeabilityOf(rowPermeabilityText[r]);
    if (mu < 0) {
        ShowMessage("蒸汽渗透系数 μ 应为正数（单位 10⁻⁴ g/(m·h·Pa)），或者空着 (无数据) !",
                    MessageKind::warning);
        return false;
    }
    m.vapourPermeability = mu;
    const DataFileStatus added = AddUserMaterial(state_->userLibraryPath, m, user_);
    // Done before the status is looked at, so the tree agrees with user_ whether or not the adding
    // succeeded.
    BuildTree();
    if (!added.ok()) {
        ShowMessage(added.message, MessageKind::warning);
        return false;
    }
    // Puts the new μ in the table at once, so the material's details and a later choice from the
    // tree find it without reopening the dialog.
    if (mu > 0)
        vapour_.SetUserValue(m.name, mu);
    ShowMessage("材料 <" + m.name + "> 已加入用户材料库\n" + state_->userLibraryPath);
    return true;
}

void MaterialForm::OnRadioClicked(FormControl control) {
    const int r = RowOf(controls.radio, control);
    if (r >= 0)
        colourIndex = r;
}

void MaterialForm::OnControlChanged(FormControl control) {
    std::string* field = nullptr;
    // The columns are tried in turn, and r ends as the row in the column that holds the control.
    // The three properties feeding S go on to the common code at the end; μ and the factor finish
    // in their own branches.
    int r = RowOf(controls.conductivity, control);
    if (r >= 0) {
        field = &rowConductivityText[r];
    } else if ((r = RowOf(controls.density, control)) >= 0) {
        field = &rowDensityText[r];
    } else if ((r = RowOf(controls.specificHeat, control)) >= 0) {
        field = &rowSpecificHeatText[r];
    } else if ((r = RowOf(controls.permeability, control)) >= 0) {
        // μ: a number box of its own, S does not depend on it.
        const std::string previous = rowPermeabilityText[r];
        ReadAllFields();
        rowPermeabilityText[r] = FilterNumericEntry(rowPermeabilityText[r], previous, false);
        ShowAllFields();
        return;
    } else if ((r = RowOf(controls.correction, control)) >= 0) {
        // The factor: any text may be typed; λc follows while it reads. A factor typed where
        // there was none is meant to be used, so it is ticked.
        const bool hadFactor = CorrectionOf(rowCorrectionText[r]) > 0;
        // hadFactor has to be taken before this read, which overwrites the text. Changing 1.1 to
        // 1.2 in an unticked row leaves it unticked, while typing 1.2 into an empty box ticks it.
        ReadAllFields();
        UpdateCorrected(r);
        if (!hadFactor && CorrectionOf(rowCorrectionText[r]) > 0)
            rowUseCorrection[r] = true;
        ShowAllFields();
        return;
    } else {
        return;
    }
    // Reading the boxes overwrites the field, so the old text is saved first; the filter needs
    // both the old and the new one.
    const std::string previous = *field;
    ReadAllFields();
    *field = FilterNumericEntry(*field, previous, false);
    rowStorageCoefficient[r] =
        StorageCoefficientOf(LeadingNumber(rowConductivityText[r]), LeadingNumber(rowDensityText[r]),
                             LeadingNumber(rowSpecificHeatText[r]));
    // λc depends on the conductivity, so it is refreshed here too; after a change of density or
    // specific heat the result is the same as before.
    UpdateCorrected(r);
    ShowAllFields();
}

void MaterialForm::OnSelchangedMaterialTree(int item) {
    if (item < 0 || item >= static_cast<int>(tree_.size()))
        return;
    // The selected radio decides which row is filled, so an index outside the rows is treated as
    // fatal. The return keeps it away from the arrays below.
    if (colourIndex < 0 || colourIndex >= kRows) {
        ShowMessage("OnSelchangedMaterialTree 出错，程序中止 !!!", MessageKind::critical);
        Terminate(1);
        return;
    }
    const TreeItem& chosen = tree_[static_cast<std::size_t>(item)];
    const int row = colourIndex; // filling the row reads the radios back
    if (chosen.userMaterial >= 0 && chosen.userMaterial < static_cast<int>(user_.size())) {
        const UserMaterial& u = user_[static_cast<std::size_t>(chosen.userMaterial)];
        // A user material is passed on with its factor but with an empty correction use.
        FillRow(colourIndex, u.name, u.conductivity, u.density, u.specificHeat, u.correctionFactor, {});
        ShowPermeabilityOf(row, u.name);
        return;
    }
    // A group heading has no entry, so choosing one changes nothing.
    const MaterialEntry* found = LibraryEntryOf(chosen);
    if (!found)
        return;
    const MaterialEntry& m = *found;
    FillRow(colourIndex, m.name, m.conductivity, m.density, m.specificHeat, m.correctionFactor,
            m.correctionUse);
    ShowPermeabilityOf(row, m.name);
}

const MaterialEntry* MaterialForm::LibraryEntryOf(const TreeItem& item) const {
    // Group headings and user materials are turned away here; the rest is looked up by name rather
    // than by the item's stored index, so of two library entries with equal names the first is
    // returned.
    if (item.parent < 0 || item.userMaterial >= 0)
        return nullptr;
    const std::string gbk = Utf8ToGbk(item.text);
    const int materials = std::clamp(library_->totalMaterials, 0, MaterialLibrary::kMaxMaterials);
    if (gbk.size() <= kTreeItemTextBytes) {
        for (int m = 0; m < materials; ++m)
            if (library_->materials[m].name == item.text)
                return &library_->materials[m];
        return nullptr;
    }
    const std::string_view handedBack = std::string_view(gbk).substr(0, kTreeItemTextBytes);
    for (int m = 0; m < materials; ++m)
        if (Utf8ToGbk(library_->materials[m].name) == handedBack)
            return &library_->materials[m];
    return nullptr;
}

std::string MaterialForm::TreeItemDetails(int item) const {
    if (item < 0 || item >= static_cast<int>(tree_.size()))
        return {};
    const TreeItem& chosen = tree_[static_cast<std::size_t>(item)];
    std::string name;
    float lambda = 0, rho = 0, c = 0, a = 0;
    std::string source, confidence;
    // User materials are tried first because LibraryEntryOf returns null for them. Their source is
    // fixed text, while a library material's comes from the source table.
    if (chosen.userMaterial >= 0 && chosen.userMaterial < static_cast<int>(user_.size())) {
        const UserMaterial& u = user_[static_cast<std::size_t>(chosen.userMaterial)];
        name = u.name;
        lambda = u.conductivity, rho = u.density, c = u.specificHeat, a = u.correctionFactor;
        source = "用户材料库（用户输入）";
        confidence = "由用户负责";
    } else if (const MaterialEntry* m = LibraryEntryOf(chosen)) {
        name = m->name;
        lambda = m->conductivity, rho = m->density, c = m->specificHeat, a = m->correctionFactor;
        const MaterialSourceTable::Row* row = sources_.Find(name);
        source = row ? MaterialSourceTable::SourceText(row->sources) : "无记录（材料来源表中没有该材料）";
        confidence = row ? MaterialSourceTable::ConfidenceText(row->sources) : "不明";
        if (row && !row->note.empty())
            confidence += "；" + row->note;
    } else {
        return {};
    }
    std::string text = name + "\n";
    // S is computed from the three figures shown, not taken from a stored value, by the same
    // function that fills the rows.
    text += Format("λ = %.3f W/(m·K)，ρ = %.1f kg/m³\nc = %.3f kJ/(kg·K)，S = %.3f W/(m²·K)\n",
                   static_cast<double>(lambda), static_cast<double>(rho), static_cast<double>(c),
                   static_cast<double>(StorageCoefficientOf(lambda, rho, c)));
    // Find sets this flag when the value is the user's own; it decides which source is named after
    // μ.
    bool mine = false;
    if (const std::optional<double> mu = vapour_.Find(name, &mine)) {
        const std::string status = vapour_.Status(name);
        text +=
            Format("μ = %.6g×10⁻⁴ g/(m·h·Pa)（", *mu) +
            (mine ? std::string("用户材料库")
                  : std::string(VapourPermeabilityTable::kFileName) + (status.empty() ? "" : "，" + status)) +
            "）\n";
    } else {
        text += "μ：无数据\n";
    }
    if (a > 0)
        text += Format("修正系数 a = %.2f\n", static_cast<double>(a));
    text += "来源：" + source + "\n可信度：" + confidence;
    return text;
}

void MaterialForm::ShowPermeabilityOf(int r, const std::string& nameUtf8) {
    // FillRow does not touch μ, so a choice from the tree calls this afterwards. A material
    // without a value empties the box, which would otherwise keep the μ of the material shown
    // before.
    const std::optional<double> mu = vapour_.Find(nameUtf8);
    rowPermeabilityText[r] = mu ? Format("%.6g", *mu) : std::string();
    SetControlText(controls.permeability[r], rowPermeabilityText[r]);
}

bool MaterialForm::OnConfirm() {
    if (!ReadAllFields())
        return false;
    // All rows are checked, not just the selected one, because StoreInto writes all of them. This
    // runs before the state is changed.
    for (int r = 0; r < kRows; ++r)
        if (CorrectionOf(rowCorrectionText[r]) < 0) {
            ShowMessage("修正系数 a 应是 1 到 3 之间的数, 或者空着 (不修正) !", MessageKind::warning);
            return false;
        }
    if (colourIndex >= 0 && colourIndex < kRows) {
        // Stored counting from 1, matching the index into recentMaterials: the top row gives 1.
        // The warnings that follow do not stop the confirmation.
        state_->selectedRecentMaterial = colourIndex + 1;
        // Unusual figures of the chosen row are taken, with a word (a row never filled in has
        // nothing to check).
        const int r = colourIndex;
        const float lambda = LeadingNumber(rowConductivityText[r]), rho = LeadingNumber(rowDensityText[r]),
                    c = LeadingNumber(rowSpecificHeatText[r]);
        if (const std::string unusual = ImplausibleMaterialFigures(lambda, rho, c);
            !unusual.empty() && (lambda > 0 || rho > 0 || c > 0))
            ShowMessage("“" + rowName[r] + "”：" + unusual, MessageKind::warning);
    }
    // A name longer than the recent list and a layer keep is cut there: say so, once per name.
    std::string cut;
    // A name equal to the stored fullName was already reported when it was first taken, so
    // reopening and confirming the dialog does not repeat the message.
    for (int r = 0; r < kRows; ++r) {
        const std::string& name = rowName[r];
        if (!LongerThanRecentList(name) || name == state_->recentMaterials[r + 1].fullName)
            continue;
        cut += "\n“" + name + "” → “" + RecentListName(name) + "”";
    }
    if (!cut.empty())
        ShowMessage("材料名称超过 15 个汉字（30 字节），构造层和最近使用的材料表中只保留前 15 个汉字：" +
                    cut +
                    "\n完整的名称保存在文档的附加文件（.zelvin.json）中；“加入用户材料库”保存完整的名称。");
    return true;
}

void MaterialForm::OnCancel() {
    // Only create mode is switched off; the edited rows stay in the form and the recent materials
    // keep their values.
    state_->createMode = false;
}

void MaterialForm::StoreInto(ProcessState& state) const {
    // Writes to the state passed in, which the caller chooses, and does not validate: it expects
    // OnConfirm to have returned true. The μ texts and correction uses are not written here.
    for (int r = 0; r < kRows; ++r) {
        RecentMaterial& m = state.recentMaterials[r + 1];
        m.density = LeadingNumber(rowDensityText[r]);
        m.conductivity = LeadingNumber(rowConductivityText[r]);
        m.specificHeat = LeadingNumber(rowSpecificHeatText[r]);
        m.storageCoefficient = rowStorageCoefficient[r];
        m.name = RecentListName(rowName[r]);
        // An empty fullName marks a name that fits. The constructor relies on this to choose
        // between the two, and OnConfirm to tell which cuts are new.
        m.fullName = LongerThanRecentList(rowName[r]) ? rowName[r] : std::string();
        // Both 0 (empty) and -1 (not accepted) are stored as 0, so the marker for a bad text does
        // not leave the form, and the tick is kept only beside a real factor.
        const float a = CorrectionOf(rowCorrectionText[r]);
        m.correctionFactor = a > 0 ? a : 0;
        m.useCorrection = a > 0 && rowUseCorrection[r];
    }
}

} // namespace zelvin
