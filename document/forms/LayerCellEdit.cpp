#include "document/forms/LayerCellEdit.h"

#include "document/LayerFactorUse.h"

#include "document/CZelvinDoc.h"
#include "document/LayerCorrection.h"
#include "document/WinterSettings.h"
#include "document/forms/FormText.h"
#include "document/forms/LayerForm.h"
#include "engine/InputBounds.h"
#include "engine/PlausibleRanges.h"
#include "engine/StorageCoefficient.h"
#include "platform/Messages.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace zelvin {

namespace {

// The layer dialog run without a window: the box takes the text, and the modify button reads
// every box back with the dialog's own checks.
bool ThroughLayerForm(const Rect& set, int slot, FormControl LayerForm::Controls::*box, std::string_view text,
                      Layer& out) {
    LayerForm form;
    form.LoadFrom(set.layers[slot], set.layerFlags[slot]);
    form.OnInitDialog();
    form.SetControlText(form.controls.*box, text);
    if (!form.OnModify())
        return false;
    if (box == &LayerForm::Controls::thickness) {
        if (!(std::isfinite(form.thickness) && form.thickness > 0)) {
            ShowMessage("厚度必须是一个正数（mm）。", MessageKind::warning);
            return false;
        }
        if (const std::string why = OutsideBound(kThicknessBound, form.thickness); !why.empty()) {
            ShowMessage(why, MessageKind::warning);
            return false;
        }
        // What the thickness box's change handler does in the dialog.
        form.rightCoordinate = form.leftCoordinate + form.thickness;
    }
    auto scratch = std::make_unique<Rect>(set);
    if (form.ApplyTo(LayerForm::kModify, *scratch, slot) == 0)
        return false;
    out = scratch->layers[slot];
    return true;
}

bool NumberWithin(std::string_view text, const InputBound& bound, float& value) {
    if (!ParseFloatField(text, value)) {
        ShowMessage(NotANumberMessage(), MessageKind::warning);
        return false;
    }
    if (!(std::isfinite(value) && value > 0)) {
        ShowMessage("请输入一个正数。", MessageKind::warning);
        return false;
    }
    if (const std::string why = OutsideBound(bound, value); !why.empty()) {
        ShowMessage(why, MessageKind::warning);
        return false;
    }
    return true;
}

} // namespace

bool EditLayerValue(CZelvinDoc& doc, int slot, LayerValue value, std::string_view text) {
    const Rect& set = doc.field().layerSet;
    if (slot < 0 || slot >= set.layerCount || slot >= kMaxLayers)
        return false;
    Layer r = set.layers[slot];
    switch (value) {
    case LayerValue::Thickness:
        if (!ThroughLayerForm(doc.field().layerSet, slot, &LayerForm::Controls::thickness, text, r))
            return false;
        break;
    case LayerValue::Divisions:
        if (!ThroughLayerForm(doc.field().layerSet, slot, &LayerForm::Controls::divisions, text, r))
            return false;
        break;
    case LayerValue::Conductivity:
    case LayerValue::Density:
    case LayerValue::SpecificHeat: {
        float v = 0;
        const InputBound& bound = value == LayerValue::Conductivity ? kConductivityBound
                                  : value == LayerValue::Density    ? kDensityBound
                                                                    : kSpecificHeatBound;
        if (!NumberWithin(text, bound, v))
            return false;
        float& target = value == LayerValue::Conductivity ? r.conductivity
                        : value == LayerValue::Density    ? r.density
                                                          : r.specificHeat;
        target = v;
        r.storageCoefficient = StorageCoefficientOf(r.conductivity, r.density, r.specificHeat);
        if (!doc.ChangeLayer(slot, r))
            return false;
        // Taken as typed; an unusual figure gets a word.
        if (const std::string unusual = ImplausibleMaterialFigures(r.conductivity, r.density, r.specificHeat);
            !unusual.empty())
            ShowMessage(unusual, MessageKind::warning);
        return true;
    }
    }
    return doc.ChangeLayer(slot, r);
}

bool LayerWithThickness(const Rect& set, int slot, std::string_view textUtf8, Layer& out) {
    if (!IsUsedSlot(set, slot))
        return false;
    return ThroughLayerForm(set, slot, &LayerForm::Controls::thickness, textUtf8, out);
}

bool EditLayerVapourPermeability(CZelvinDoc& doc, int slot, std::string_view text) {
    const Rect& set = doc.field().layerSet;
    if (slot < 0 || slot >= set.layerCount || slot >= kMaxLayers)
        return false;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::optional<double> mu;
    if (!text.empty()) {
        double v = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v) || !(v > 0)) {
            ShowMessage("蒸汽渗透系数 μ 应为正数（单位 10⁻⁴ g/(m·h·Pa)），或留空使用材料库的数值。",
                        MessageKind::warning);
            return false;
        }
        if (const std::string why = OutsideBound(kVapourPermeabilityBound, v); !why.empty()) {
            ShowMessage(why, MessageKind::warning);
            return false;
        }
        mu = v;
    }
    return doc.Edit(ChangeKind::Project, "蒸汽渗透系数", [&] {
        const int live = LiveLayerOfSlot(set, slot);
        if (live < 0 || StoredVapourPermeability(doc.companion(), live) == mu)
            return false;
        StoreVapourPermeability(doc.companion(), live, mu);
        return true;
    });
}

bool EditLayerInsulationRole(CZelvinDoc& doc, int slot, std::string_view text) {
    const Rect& set = doc.field().layerSet;
    if (slot < 0 || slot >= set.layerCount || slot >= kMaxLayers)
        return false;
    std::optional<bool> role;
    if (text == "yes")
        role = true;
    else if (text == "no")
        role = false;
    else if (!text.empty()) {
        ShowMessage("保温层设定应为 yes、no，或留空由材料决定。", MessageKind::warning);
        return false;
    }
    return doc.Edit(ChangeKind::Project, "保温层", [&] {
        const int live = LiveLayerOfSlot(set, slot);
        if (live < 0 || StoredInsulationRole(doc.companion(), live) == role)
            return false;
        StoreInsulationRole(doc.companion(), live, role);
        return true;
    });
}

bool EditLayerFactorUse(CZelvinDoc& doc, int slot, std::string_view text) {
    const Rect& set = doc.field().layerSet;
    if (slot < 0 || slot >= set.layerCount || slot >= kMaxLayers)
        return false;
    bool ok = false;
    const std::optional<FactorUse> use = ParseFactorUse(text, ok);
    if (!ok) {
        ShowMessage("修正系数的使用部位应为 external（外保温）、internal（内保温），或留空由层的位置决定。",
                    MessageKind::warning);
        return false;
    }
    // The use picks the factor's cell, so λc and every result with it: a section edit.
    return doc.Edit(ChangeKind::Section, "修正系数使用部位", [&] {
        const int live = LiveLayerOfSlot(set, slot);
        if (live < 0 || StoredFactorUse(doc.companion(), live) == use)
            return false;
        StoreFactorUse(doc.companion(), live, use);
        return true;
    });
}

} // namespace zelvin
