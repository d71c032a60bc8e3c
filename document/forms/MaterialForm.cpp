#include "document/forms/MaterialForm.h"

#include "document/MaterialLibrary.h"
#include "document/ProcessState.h"
#include "document/StorageCoefficient.h"
#include "document/forms/FormText.h"
#include "document/forms/NumericEntryFilter.h"
#include "engine/LayerEdges.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <algorithm>

namespace zelvin {

namespace {

// Row of `id` in one of the column tables, -1 when it is not there.
int RowOf(const std::array<int, MaterialForm::kRows>& ids, int id) {
    for (int r = 0; r < MaterialForm::kRows; ++r)
        if (ids[r] == id)
            return r;
    return -1;
}

} // namespace

MaterialForm::MaterialForm(ProcessState& state, const MaterialLibrary& library)
    : state_(&state), library_(&library) {
    for (int r = 0; r < kRows; ++r) {
        const RecentMaterial& m = state.recentMaterials[r + 1];
        rowDensityText[r] = Format("%.2f", static_cast<double>(m.density));
        rowConductivityText[r] = Format("%.3f", static_cast<double>(m.conductivity));
        rowSpecificHeatText[r] = Format("%.3f", static_cast<double>(m.specificHeat));
        rowStorageCoefficient[r] = m.storageCoefficient;
        rowName[r] = std::string(FieldText(m.name, sizeof m.name));
    }

    BindRadioGroup({kRadioIds.begin(), kRadioIds.end()}, colourIndex);
    for (int r = 0; r < kRows; ++r)
        BindText(kDensityIds[r], rowDensityText[r], false);
    for (int r = 0; r < kRows; ++r)
        BindText(kConductivityIds[r], rowConductivityText[r], false);
    for (int r = 0; r < kRows; ++r)
        BindText(kSpecificHeatIds[r], rowSpecificHeatText[r], false);
    for (int r = 0; r < kRows; ++r)
        BindFloat(kStorageIds[r], rowStorageCoefficient[r], true);
    for (int r = 0; r < kRows; ++r)
        BindText(kNameIds[r], rowName[r], false, kMaxNameChars);

    // The tree: every group at the top level, then each group's materials under it. Counts
    // are bounded by the library's capacities, whatever the file declared.
    const int groups = std::clamp(library.groupCount, 0, MaterialLibrary::kMaxGroups);
    const int materials = std::clamp(library.totalMaterials, 0, MaterialLibrary::kMaxMaterials);
    auto imageOf = [](int g) { return g + 1 < 6 ? g + 1 : -1; };
    for (int g = 0; g < groups; ++g) {
        TreeItem item;
        item.group = g;
        item.gbkText = std::string(FieldText(library.groups[g].name, sizeof library.groups[g].name));
        item.text = GbkToUtf8(item.gbkText);
        item.image = imageOf(g);
        tree_.push_back(std::move(item));
    }
    int next = 0;
    for (int g = 0; g < groups; ++g) {
        const int count = std::clamp(library.groups[g].count, 0, materials - next);
        for (int k = 0; k < count; ++k, ++next) {
            const MaterialEntry& m = library.materials[next];
            TreeItem item;
            item.parent = g;
            item.group = g;
            item.material = next;
            item.gbkText = std::string(FieldText(m.name, sizeof m.name));
            item.text = GbkToUtf8(item.gbkText);
            item.image = imageOf(g);
            tree_.push_back(std::move(item));
        }
    }
}

void MaterialForm::OnRadioClicked(int id) {
    const int r = RowOf(kRadioIds, id);
    if (r >= 0)
        colourIndex = r;
}

void MaterialForm::OnControlChanged(int id) {
    std::string* field = nullptr;
    int r = RowOf(kConductivityIds, id);
    if (r >= 0) {
        field = &rowConductivityText[r];
    } else if ((r = RowOf(kDensityIds, id)) >= 0) {
        field = &rowDensityText[r];
    } else if ((r = RowOf(kSpecificHeatIds, id)) >= 0) {
        field = &rowSpecificHeatText[r];
    } else {
        return;
    }
    const std::string previous = *field;
    ReadAllFields();
    *field = FilterNumericEntry(*field, previous, false);
    rowStorageCoefficient[r] =
        StorageCoefficientOf(LeadingNumber(rowConductivityText[r]), LeadingNumber(rowDensityText[r]),
                             LeadingNumber(rowSpecificHeatText[r]));
    ShowAllFields();
}

void MaterialForm::OnSelchangedMaterialTree(int item) {
    if (item < 0 || item >= static_cast<int>(tree_.size()))
        return;
    // The tree control hands back at most 29 bytes of an item's text.
    const std::string itemText = tree_[item].gbkText.substr(0, 29);
    const int materials = std::clamp(library_->totalMaterials, 0, MaterialLibrary::kMaxMaterials);
    const MaterialEntry* found = nullptr;
    for (int m = 0; m < materials && !found; ++m)
        if (FieldText(library_->materials[m].name, sizeof library_->materials[m].name) == itemText)
            found = &library_->materials[m];
    if (!found)
        return;
    if (colourIndex < 0 || colourIndex >= kRows) {
        ShowMessage("OnSelchangedMaterialTree 出错，程序中止 !!!", MessageKind::critical);
        Terminate(1);
        return;
    }
    const int r = colourIndex;
    const MaterialEntry& m = *found;
    rowName[r] = std::string(FieldText(m.name, sizeof m.name));
    SetControlText(kNameIds[r], GbkToUtf8(itemText));
    // Setting each property box counts as a change of it and runs its rule at once.
    rowConductivityText[r] = Format("%f", static_cast<double>(m.conductivity));
    ChangeControlText(kConductivityIds[r], Format("%.3f", static_cast<double>(m.conductivity)));
    rowDensityText[r] = Format("%f", static_cast<double>(m.density));
    ChangeControlText(kDensityIds[r], Format("%.1f", static_cast<double>(m.density)));
    rowSpecificHeatText[r] = Format("%f", static_cast<double>(m.specificHeat));
    ChangeControlText(kSpecificHeatIds[r], Format("%.2f", static_cast<double>(m.specificHeat)));
    rowStorageCoefficient[r] = StorageCoefficientOf(m.conductivity, m.density, m.specificHeat);
    SetControlText(kStorageIds[r], Format("%.3f", static_cast<double>(rowStorageCoefficient[r])));
}

bool MaterialForm::OnConfirm() {
    if (!ReadAllFields())
        return false;
    if (colourIndex >= 0 && colourIndex < kRows)
        state_->selectedRecentMaterial = colourIndex + 1;
    return true;
}

void MaterialForm::OnCancel() {
    state_->createMode = 0;
}

void MaterialForm::StoreInto(ProcessState& state) const {
    for (int r = 0; r < kRows; ++r) {
        RecentMaterial& m = state.recentMaterials[r + 1];
        m.density = LeadingNumber(rowDensityText[r]);
        m.conductivity = LeadingNumber(rowConductivityText[r]);
        m.specificHeat = LeadingNumber(rowSpecificHeatText[r]);
        m.storageCoefficient = rowStorageCoefficient[r];
        CopyGbkField(m.name, sizeof m.name, rowName[r], 30);
    }
}

} // namespace zelvin
