/*
 * Carries a create drag or a dialog result through to a layer edit of the document. In both dialog
 * flows the host runs the form, the form writes its fields into a heap copy of the layer set, and
 * the document takes the finished record from that copy. Leaving a dialog without its modify
 * button therefore leaves the section's layers as they were.
 */
#include "document/forms/LayerProperties.h"

#include "document/CZelvinDoc.h"
#include "document/DesignInputs.h"
#include "document/FactorSourceText.h"
#include "document/Host.h"
#include "document/ProcessState.h"
#include "document/forms/DialogCommands.h"
#include "document/forms/FormText.h"
#include "document/forms/LayerForm.h"
#include "engine/NewLayer.h"
#include "engine/Rect.h"
#include "engine/SectionEdits.h"
#include "platform/Messages.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace zelvin {

NewLayer MakeNewLayer(const Rect& layerSet, int dragWidth, const ProcessState& state) {
    NewLayer n;
    const int count = layerSet.layerCount;
    float start = 100;
    // A count of 0 or one above kMaxLayers keeps the start at 100, so the array is not indexed out
    // of range.
    if (count > 0 && count <= kMaxLayers) {
        const float lastRight = layerSet.layers[count - 1].xRight;
        // A damaged record must not make the conversion undefined.
        if (std::isfinite(lastRight) && std::fabs(lastRight) < 1.0e9f)
            start = static_cast<float>(static_cast<int>(lastRight));
    }
    const float width = static_cast<float>(std::abs(dragWidth));
    int material = state.selectedRecentMaterial;
    if (material < 1 || material > 7)
        material = 1;
    const RecentMaterial& m = state.recentMaterials[material];
    // A drag of -50 has width 50: from 340 the layer runs to 390 and gets 50 * 0.2 = 10 divisions.
    // The cast cuts, so a width of 24 gives 4.
    const float right = start + width;
    // One division per 5 mm.
    const int divisions = static_cast<int>((right - start) * 0.2);
    n.record = zelvin::MakeNewLayer(start, right, divisions,
                                    {m.name, m.conductivity, m.density, m.specificHeat, m.storageCoefficient},
                                    static_cast<std::uint8_t>(material));
    n.flags.deleted = 0;
    // The serial counts from 1, the position from 0: after three layers the new one gets 4 and 3.
    n.flags.serial = static_cast<std::uint8_t>(count + 1);
    n.flags.position = static_cast<std::uint8_t>(count);
    return n;
}

int EditLayerProperties(CZelvinDoc& doc, int slot, Host& host) {
    const Rect& set = doc.field().layerSet;
    if (!IsUsedSlot(set, slot))
        return 0;
    LayerForm form;
    form.LoadFrom(set.layers[slot], set.layerFlags[slot]);
    // Dialog coordinates are 100 less than the record's: an inner layer ending at 340 requires a
    // left edge of 240.
    if (slot > 0)
        form.requiredLeft = set.layers[slot - 1].xRight - 100;
    const DesignSection section = MakeDesignSection(doc);
    if (section.Fits(set))
        form.factorNote = FactorLineText(section.at(slot));
    const int result = host.RunLayerDialog(form);
    // A delete goes to the document by slot; ApplyTo, which would only set the flag in a copy, is
    // not needed.
    if (result == LayerForm::kDelete)
        return doc.DeleteLayer(slot) ? 1 : 0;
    if (result != LayerForm::kModify)
        return 0;
    // The form writes into a copy; the document takes the changed record from it.
    auto scratch = std::make_unique<Rect>(set);
    if (form.ApplyTo(result, *scratch, slot) == 0)
        return 0;
    return doc.ChangeLayer(slot, scratch->layers[slot]) ? 1 : 0;
}

int InsertLayerWithDialog(CZelvinDoc& doc, int slot, Host& host) {
    const Rect& set = doc.field().layerSet;
    if (slot < 0 || slot > set.layerCount || set.layerCount > kMaxLayers)
        return 0;
    if (set.layerCount >= kMaxLayers) {
        ShowMessage("构造层已有 100 层，不能再增加新层 !");
        return 0;
    }
    // The material first: a layer is never inserted without one.
    const int chosen = PickRecentMaterial(doc, host);
    if (chosen == 0)
        return 0;
    const RecentMaterial& m = doc.state().recentMaterials[static_cast<std::size_t>(chosen)];
    // Written as a negated test so that a NaN conductivity is refused too.
    if (m.name.empty() || !(m.conductivity > 0)) {
        ShowMessage(
            "所选的材料没有名称或导热系数，没有插入构造层。\n请在材料对话框中填写或从材料库中选择材料。",
            MessageKind::warning);
        return 0;
    }
    auto scratch = std::make_unique<Rect>(set);
    const NewLayer proposal = MakeNewLayer(*scratch, 50, doc.state());
    // The proposal lies after the last layer until it is inserted here; the dialog then shows the
    // record and flags of the chosen slot, while the document is still unchanged.
    InsertLayerAt(*scratch, slot, proposal.record, proposal.flags);
    LayerForm form;
    form.LoadFrom(scratch->layers[slot], scratch->layerFlags[slot]);
    // The insert lays the layer against the one inside it whatever its left box says.
    form.requiredLeft = scratch->layers[slot].xLeft - 100;
    if (host.RunLayerDialog(form) != LayerForm::kModify)
        return 0;
    if (form.ApplyTo(LayerForm::kModify, *scratch, slot) == 0)
        return 0;
    return doc.InsertLayer(slot, scratch->layers[slot], scratch->layerFlags[slot]) ? 1 : 0;
}

} // namespace zelvin
