#include "document/forms/LayerProperties.h"

#include "document/Host.h"
#include "document/ProcessState.h"
#include "document/forms/FormText.h"
#include "document/forms/LayerForm.h"
#include "engine/Rect.h"
#include "platform/Gbk.h"

#include <cmath>
#include <cstdlib>

namespace zelvin {

namespace {
// "内  部边界" in GBK: an internal edge.
constexpr char kNewEdgeName[] = "\xC4\xDA  \xB2\xBF\xB1\xDF\xBD\xE7";
} // namespace

NewLayer MakeNewLayer(const Rect& layerSet, int dragWidth, const ProcessState& state) {
    NewLayer n;
    LayerRecord& r = n.record;
    const int count = layerSet.layerCount;
    float start = 100;
    if (count > 0 && count <= kMaxLayers) {
        const float lastRight = layerSet.layers[count - 1].xRight;
        // A damaged record must not make the conversion undefined.
        if (std::isfinite(lastRight) && std::fabs(lastRight) < 1.0e9f)
            start = static_cast<float>(static_cast<int>(lastRight));
    }
    const float width = static_cast<float>(std::abs(dragWidth));
    r.xLeft = start;
    r.xRight = start + width;
    r.yTop = 50;
    r.yBottom = 550;
    r.divisions = static_cast<int>((r.xRight - r.xLeft) * 0.2);
    r.rowDivisions = 1;
    int material = state.selectedRecentMaterial;
    if (material < 1 || material > 7)
        material = 1;
    r.fillPattern = static_cast<std::uint8_t>(material);
    r.outlineStyle = 0;
    const RecentMaterial& m = state.recentMaterials[material];
    r.conductivity = m.conductivity;
    r.density = m.density;
    r.specificHeat = m.specificHeat;
    r.storageCoefficient = m.storageCoefficient;
    CopyGbkField(r.materialName, sizeof r.materialName, FieldText(m.name, sizeof m.name), 49);
    for (int k = 0; k < 4; ++k) {
        CopyGbkField(r.edgeName[k], sizeof r.edgeName[k], kNewEdgeName, 10);
        CopyGbkField(r.edgeValueText[k], sizeof r.edgeValueText[k], "?", 9);
        r.edgeParamA[k] = 0;
        r.edgeParamB[k] = 0;
        r.edgeType[k] = 0;
        r.edgeValue[k] = -1;
    }
    n.flags.deleted = 0;
    n.flags.serial = static_cast<std::uint8_t>(count + 1);
    n.flags.position = static_cast<std::uint8_t>(count);
    return n;
}

int EditLayerProperties(Rect& layerSet, int slot, Host& host) {
    if (!IsUsedSlot(layerSet, slot))
        return 0;
    LayerForm form;
    form.LoadFrom(layerSet.layers[slot], layerSet.layerFlags[slot]);
    const int result = host.RunLayerDialog(form);
    return form.ApplyTo(result, layerSet, slot);
}

} // namespace zelvin
