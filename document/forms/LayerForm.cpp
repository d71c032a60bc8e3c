#include "document/forms/LayerForm.h"

#include "document/forms/FormText.h"
#include "engine/InputBounds.h"
#include "engine/LayerEdges.h"
#include "engine/Rect.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <cmath>
#include <string>
#include <utility>

namespace zelvin {

namespace {

// The form holds a layer's edge texts in GBK. A text left as the layer has it keeps the layer's
// own (nothing the GBK form cannot hold is lost); a changed one is cut to `maxBytes`, never
// inside a character, as the document file's field keeps it.
void TakeGbkText(std::string& layerText, const std::string& formGbk, std::size_t maxBytes) {
    if (Utf8ToGbk(layerText) == formGbk)
        return;
    layerText = GbkToUtf8(std::string_view(formGbk).substr(0, GbkPrefixLength(formGbk, maxBytes)));
}

} // namespace

LayerForm::LayerForm() {
    Controls& c = controls;
    BindFloat(c.density, density, true);
    BindFloat(c.conductivity, conductivity, true);
    BindFloat(c.leftCoordinate, leftCoordinate, false);
    BindText(c.materialName, materialName, true);
    BindInt(c.divisions, divisions, false, 1, 1000);
    BindFloat(c.rightCoordinate, rightCoordinate, false);
    BindFloat(c.specificHeat, specificHeat, true);
    BindFloat(c.storageCoefficient, storageCoefficient, true);
    BindInt(c.layerNumber, layerNumber, true, 0, 100);
    BindFloat(c.dx, dx, true);
    BindFloat(c.thickness, thickness, false);
}

void LayerForm::LoadFrom(const Layer& layer, const LayerFlags& flags) {
    leftCoordinate = layer.xLeft - 100;
    loadedLeft_ = leftCoordinate;
    rightCoordinate = layer.xRight - 100;
    yTop = 50;
    yBottom = 550;
    layerNumber = flags.position + 1;
    divisions = layer.divisions;
    materialName = layer.materialName;
    conductivity = layer.conductivity;
    density = layer.density;
    specificHeat = layer.specificHeat;
    storageCoefficient = layer.storageCoefficient;
    for (int k = 0; k < 4; ++k) {
        edgeName[k] = Utf8ToGbk(layer.edgeName[k]);
        edgeValueText[k] = Utf8ToGbk(layer.edgeValueText[k]);
        edgeParamA[k] = layer.edgeParamA[k];
        edgeParamB[k] = layer.edgeParamB[k];
    }
}

int LayerForm::ApplyTo(int result, Rect& layerSet, int slot) const {
    if (!IsUsedSlot(layerSet, slot))
        return 0;
    if (result == kDelete) {
        layerSet.layerFlags[slot].deleted = 1;
        return 1;
    }
    if (result != kModify)
        return 0;
    Layer& r = layerSet.layers[slot];
    float left = leftCoordinate;
    float right = rightCoordinate;
    if (left > right)
        std::swap(left, right);
    r.xLeft = left + 100;
    r.xRight = right + 100;
    r.yTop = 50;
    r.yBottom = 550;
    r.divisions = divisions;
    r.rowDivisions = 1;
    if (materialName != r.materialName)
        r.materialName = FittedMaterialName(materialName);
    r.conductivity = conductivity;
    r.density = density;
    r.specificHeat = specificHeat;
    r.storageCoefficient = storageCoefficient;
    for (int k = 0; k < 4; ++k) {
        r.edgeParamA[k] = edgeParamA[k];
        r.edgeParamB[k] = edgeParamB[k];
        TakeGbkText(r.edgeName[k], edgeName[k], 10);
        TakeGbkText(r.edgeValueText[k], edgeValueText[k], 9);
    }
    NormaliseLayerEdges(r, slot == 0, slot == layerSet.layerCount - 1);
    return 1;
}

void LayerForm::UpdateDx() {
    int shownCount = 0;
    const bool readable = ParseIntField(ControlText(controls.divisions), shownCount);
    dx = (readable && divisions != 0) ? thickness / static_cast<float>(divisions) : 0.0f;
}

void LayerForm::OnInitDialog() {
    ShowAllFields();
    thickness = rightCoordinate - leftCoordinate;
    UpdateDx();
    ShowAllFields();
}

void LayerForm::OnControlChanged(FormControl control) {
    if (control == controls.leftCoordinate || control == controls.rightCoordinate) {
        ReadAllFields();
        thickness = rightCoordinate - leftCoordinate;
    } else if (control == controls.thickness) {
        ReadAllFields();
        rightCoordinate = leftCoordinate + thickness;
    } else if (control == controls.divisions) {
        ReadAllFields();
    } else {
        return;
    }
    UpdateDx();
    ShowAllFields();
}

bool LayerForm::OnModify() {
    if (!ReadAllFields().ok)
        return false;
    // A thickness or a number of divisions outside what a layer can be is refused here, before
    // any layer moves.
    // (A thickness that is not a positive number has its own message where it is checked; the
    // dialog lays a layer typed right to left the other way round.)
    const auto within = [](float mm) {
        return std::isfinite(mm) && mm != 0 ? OutsideBound(kThicknessBound, std::fabs(mm)) : std::string();
    };
    for (const std::string& why : {within(thickness), within(rightCoordinate - leftCoordinate),
                                   OutsideBound(kDivisionsBound, divisions)})
        if (!why.empty()) {
            ShowMessage(why, MessageKind::warning);
            return false;
        }
    // The section stays contiguous: a layer begins where the one inside it ends. A gap or
    // overlap the layer had already is kept while its left edge is left alone.
    if (requiredLeft && leftCoordinate != loadedLeft_ &&
        std::fabs(leftCoordinate - *requiredLeft) > 1.0e-3f) {
        Refuse(
            controls.leftCoordinate,
            Format("左边坐标应为 %g：本层与内侧相邻层相接，构造保持连续。改变本层厚度请修改厚度或右边坐标。",
                   static_cast<double>(*requiredLeft)));
        return false;
    }
    return true;
}

} // namespace zelvin
