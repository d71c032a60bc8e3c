#pragma once
#include "document/data/MaterialSourceTable.h"
#include "document/data/UserMaterials.h"
#include "document/data/VapourPermeabilityTable.h"
#include "document/forms/DialogForm.h"

#include <array>
#include <string>
#include <vector>

namespace zelvin {

struct MaterialEntry;
struct MaterialLibrary;
struct ProcessState;

// The material selection dialog (caption "材料选择"): the seven recent materials
// as rows, one per layer colour, and the material library as a tree.
//
// Controls (`controls`, each an array by row 0..6: 蓝 绿 红 黄 桔 灰 褐), in exchange order: the
// colour radios `radio` (group value = row), then per column the seven rows' boxes: `density`,
// `conductivity` and `specificHeat` texts, `storage` coefficients (read-only floats), `name`s
// (at most 40 characters), `correction` factors, `corrected` conductivities (read-only) and
// `permeability` texts.
//
// Handlers: ClickRadio(radio[r]); OnControlChanged(conductivity, density or specific heat
// box); OnSelchangedMaterialTree(item index of TreeItems(), -1 for none); OnConfirm() for
// "确定" (close only when it returns true); OnCancel() for "取消" and closing the window.
// The tree shows TreeItems() in their order: every group of the library at the top
// level, then each group's materials under it, and last the user's own library as its own
// group (kUserMaterialGroupName) when it holds a material.
//
// Per row also the correction factor a of the conductivity (an edit box, empty for none), the
// corrected conductivity λc = a·λ (read-only) and whether the calculation uses λc (a check
// box of the dialog's own: UseCorrection / SetUseCorrection). A library material with a factor
// fills its row with the factor, ticked; a factor typed into an empty box is ticked too.
//
// Per row also the vapour permeability μ in 10⁻⁴ g/(m·h·Pa) (an edit box, empty for none):
// the user library's or the shipped table's value for the row's material where there is one;
// "添加到材料库" keeps it with the material.
class MaterialForm : public DialogForm {
  public:
    static constexpr int kRows = 7;
    using RowControls = std::array<FormControl, kRows>;
    struct Controls {
        RowControls radio, density, conductivity, specificHeat, storage, name, correction, corrected,
            permeability;
    };
    Controls controls;
    static constexpr int kMaxNameChars = 40;

    // One item of the material tree. Images index the dialog's six tree images; -1: none.
    struct TreeItem {
        int parent = -1;       // index of the group item, -1 for a group
        int group = 0;         // position of the group in the library
        int material = -1;     // number of the material in the library, -1 for a group
        int userMaterial = -1; // position in UserMaterials(), -1 for a library item
        std::string text;      // UTF-8
        int image = -1;        // group g and its materials: g + 1 while g < 5, else -1
        int selectedImage = 0; // every item when selected: the pointing hand
    };

    // Creation: the rows from the recent materials ("%.2f" density, "%.3f" conductivity and
    // specific heat), the tree from `library`, which must outlive the form, and from the user
    // library at state.userLibraryPath (a file that does not read whole is reported once).
    MaterialForm(ProcessState& state, const MaterialLibrary& library);

    // Fields, in exchange order. Texts are UTF-8.
    int colourIndex = 0;
    std::array<std::string, kRows> rowDensityText;
    std::array<std::string, kRows> rowConductivityText;
    std::array<std::string, kRows> rowSpecificHeatText;
    std::array<float, kRows> rowStorageCoefficient{};
    std::array<std::string, kRows> rowName;
    std::array<std::string, kRows> rowCorrectionText; // a; empty for none
    std::array<std::string, kRows> rowCorrectedText;  // λc, read-only
    std::array<bool, kRows> rowUseCorrection{};
    std::array<std::string, kRows> rowCorrectionUse;    // UTF-8: what the library says a is for
    std::array<std::string, kRows> rowPermeabilityText; // μ; empty for none

    const std::vector<TreeItem>& TreeItems() const { return tree_; }
    const std::vector<UserMaterial>& UserMaterials() const { return user_; }
    // Which tree items the filter leaves visible: an item whose text matches, every material
    // of a group whose name matches, and the group of every visible material.
    std::vector<bool> VisibleTreeItems(std::string_view utf8Filter) const;
    // The figures of tree item `item` as the details beside the tree show them (UTF-8 lines):
    // name, λ, ρ, c, S, μ, the factor a (its uses are shown under the rows), where the figures come from
    // and what they are worth. Empty for a group or no item.
    std::string TreeItemDetails(int item) const;

    bool UseCorrection(int row) const { return row >= 0 && row < kRows && rowUseCorrection[row]; }
    void SetUseCorrection(int row, bool use);
    // "添加到材料库": the row of the chosen colour into the user library (a material of the same
    // name is replaced), with the row's μ. Shows why when it cannot (also a μ that is not a
    // positive number); on success the tree is built again with the
    // new material, and the message says where the library is kept.
    bool AddChosenRowToUserLibrary();

    void OnRadioClicked(FormControl control) override;
    // A conductivity, density or specific heat box changed: the typed text passes the
    // numeric entry filter and the row's S is computed again.
    void OnControlChanged(FormControl control) override;
    // A library material chosen in the tree fills the row of the chosen colour.
    void OnSelchangedMaterialTree(int item);
    // "确定": reads every box; when they pass (a correction factor is empty or from 1 to 3),
    // the chosen row becomes the selected recent material and the dialog may close (true).
    bool OnConfirm();
    // "取消": switches the create-layer mode off.
    void OnCancel();

    // The confirmed rows into recent materials 1..7: the numbers the texts start with, the
    // storage coefficients, the names cut to 30 bytes, the correction factors and their ticks.
    void StoreInto(ProcessState& state) const;

  private:
    void BuildTree();
    void FillRow(int r, const std::string& name, float conductivity, float density, float specificHeat,
                 float correctionFactor, const std::string& correctionUse);
    void UpdateCorrected(int r);
    void ShowPermeabilityOf(int r, const std::string& nameUtf8);
    const MaterialEntry* LibraryEntryOf(const TreeItem& item) const;

    ProcessState* state_;
    const MaterialLibrary* library_;
    std::vector<UserMaterial> user_;
    VapourPermeabilityTable vapour_;
    MaterialSourceTable sources_;
    std::vector<TreeItem> tree_;
};

} // namespace zelvin
