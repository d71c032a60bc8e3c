/*
 * Backs the winter conditions dialog: binds boxes to fields, fills them from the document's
 * companion, describes the selected city and writes confirmed input back. The constructor fixes
 * the number of layer boxes from the document's layer set, so the form expects that set to keep
 * its slots while it is open. OnInitDialog turns stored settings into texts and radio indices, and
 * OnConfirm reverses this, with an empty text standing for an unset optional value. Input is
 * checked in full before the single document edit, so a refused confirmation leaves the companion
 * untouched.
 */
#include "document/forms/WinterForm.h"
#include "engine/InputBounds.h"

#include "document/CZelvinDoc.h"
#include "document/DocumentChange.h"
#include "document/LayerCorrection.h"
#include "document/data/CityNames.h"
#include "engine/TempField.h"
#include "platform/Format.h"
#include "platform/Messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace zelvin {

namespace {

// Up to six significant digits without trailing zeros: 0.210 shows as 0.21 and 18.0 as 18.
std::string NumberText(double v) {
    return Format("%.6g", v);
}

// A blank box gives an empty value; a box that does not read gives false.
bool ReadOptional(const std::string& text, std::optional<double>& out) {
    // Spaces are dropped wherever they stand, so " 5.2 " reads as 5.2 and a box holding nothing
    // but spaces counts as blank.
    std::string t = text;
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    if (t.empty()) {
        out.reset();
        return true;
    }
    double v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops quietly at the first character it cannot use, so "12a" would pass as 12
    // without the end check. It also accepts "inf" and "nan", which the finite check refuses.
    if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace

WinterForm::WinterForm(CZelvinDoc& doc, const WinterData& data) : doc_(doc), data_(data) {
    const TempField& f = doc.field();
    const int n = UsedSlots(f.layerSet);
    // Sized before the boxes are bound, because a binding refers to the string itself and a later
    // resize could move the strings.
    layerPermeabilityTexts.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Layer& l = f.layerSet.layers[static_cast<std::size_t>(i)];
        layerNames_.push_back(l.materialName);
    }

    // The bounds the companion's figures are held to on read, so that what opens can be confirmed.
    const auto bind = [this](FormControl& box, float& value, std::string_view key) {
        // The bound is dereferenced without a test, so the key must be one that WinterSettingBound
        // knows.
        const InputBound& bound = *WinterSettingBound(key);
        BindFloat(box, value, false, static_cast<float>(bound.low), static_cast<float>(bound.high));
    };
    Controls& c = controls;
    bind(c.indoorTemperature, indoorTemperature, "indoorTemperature");
    bind(c.indoorHumidity, indoorHumidity, "indoorHumidity");
    BindText(c.outdoorTemperature, outdoorTemperatureText, false, 12);
    BindRadioGroup({&c.comfort, &c.dew}, target);
    BindRadioGroup({&c.outdoorAir, &c.unheatedWithWindows, &c.unheated}, position);
    // A radio's place in its list is the value of the field, so this list must keep the order of
    // kKinds: floorOpen is third here and gives kind 2, which is ConstructionKind::FloorOpen.
    BindRadioGroup({&c.wall, &c.roof, &c.floorOpen, &c.floorUnheated, &c.wallUnheated}, kind);
    BindRadioGroup({&c.flatCeiling, &c.ribbedCeiling}, ceiling);
    BindText(c.moistureIncrease, moistureIncreaseText, false, 12);
    BindText(c.heatingMean, heatingMeanText, false, 12);
    BindText(c.heatingHumidity, heatingHumidityText, false, 12);
    BindText(c.heatingDays, heatingDaysText, false, 12);
    BindText(c.cityFigures, cityFigures, true);
    c.layer.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        BindText(c.layer[static_cast<std::size_t>(i)], layerPermeabilityTexts[static_cast<std::size_t>(i)],
                 false, 12);
}

int WinterForm::CityCount() const {
    return static_cast<int>(data_.climate.cities().size());
}

std::string WinterForm::CityName(int i) const {
    if (i < 0 || i >= CityCount())
        return {};
    return data_.climate.cities()[static_cast<std::size_t>(i)].name;
}

bool WinterForm::CityMatches(int i, std::string_view utf8Filter) const {
    return i >= 0 && i < CityCount() && CityMatchesFilter(englishCityNames, CityName(i), utf8Filter);
}

int WinterForm::LayerCount() const {
    return static_cast<int>(layerNames_.size());
}

std::string WinterForm::LayerLabel(int i) const {
    if (i < 0 || i >= LayerCount())
        return {};
    const std::string& name = layerNames_[static_cast<std::size_t>(i)];
    const std::optional<double> table = data_.vapour.Find(name);
    return std::to_string(i + 1) + " " + name +
           (table ? "（材料表 μ = " + NumberText(*table) + "）" : std::string("（材料表无数据）"));
}

// Rebuilds the text of the read-only box but does not display it; callers follow with
// ShowAllFields.
void WinterForm::ShowCityFigures() {
    if (selectedCity < 0 || selectedCity >= CityCount()) {
        cityFigures = "未选城市";
        return;
    }
    const WinterCity& c = data_.climate.cities()[static_cast<std::size_t>(selectedCity)];
    std::string text = Format("%s：GB 50736-2012 供暖室外计算温度 %.1f ℃，相对湿度 %.0f %%，", c.name.c_str(),
                              c.heatingTemperature, c.winterHumidity);
    // A heating period is shown when there are both days and a mean temperature. The test also
    // guards the dereference of the optional mean.
    if (c.heatingDays > 0 && c.heatingMeanTemperature)
        text += Format("供暖期 %d 天、平均 %.1f ℃", c.heatingDays, *c.heatingMeanTemperature);
    else
        text += "无供暖期";
    // The station data decide the thermal zone first; the zone text in the city's own record is
    // the fallback when they give none.
    if (std::optional<ClimateZone> zone = LookUpClimateZone(data_.stations, c.name)) {
        text += "；热工分区：" + ClimateZoneText(*zone);
        if (const CityClimate* s = data_.stations.Find(c.name)) {
            text += Format("；CBED 站点 %s %s（%.1f km）：tw %.1f ℃、te,min %.1f ℃", s->stationId.c_str(),
                           s->station.c_str(), s->distanceKm, s->winterDesignTemperature, s->lowestDailyMean);
            // These three station figures appear together or not at all, as each optional one is
            // dereferenced.
            if (s->heatingDays > 0 && s->heatingMeanTemperature && s->heatingHumidity)
                text += Format("，供暖期 %d 天、平均 %.1f ℃、%.0f %%", s->heatingDays,
                               *s->heatingMeanTemperature, *s->heatingHumidity);
        }
    } else {
        text += "；热工分区：" + (c.zone.empty() ? std::string("数据未给出") : c.zone);
    }
    cityFigures = text;
}

void WinterForm::OnInitDialog() {
    const WinterSettings s = ReadWinterSettings(doc_.companion());
    std::string city = s.city;
    // Settings without a city fall back to the document's city. If that name is not in the list
    // either, selectedCity stays -1 and the figures box says that no city is chosen.
    if (city.empty())
        city = doc_.cityName;
    selectedCity = -1;
    for (int i = 0; i < CityCount(); ++i)
        if (CityName(i) == city)
            selectedCity = i;
    indoorTemperature = static_cast<float>(s.indoorTemperature);
    indoorHumidity = static_cast<float>(s.indoorHumidity);
    outdoorTemperatureText = s.outdoorTemperature ? NumberText(*s.outdoorTemperature) : "";
    target = s.target == WinterTarget::NoCondensation ? 1 : 0;
    // A stored factor that matches none of the three choices shows as the first one, outdoor air.
    position = PositionFactorChoice(s.positionFactor).value_or(0);
    // Without a stored kind the orientation decides: SunDirection 4 gives a roof, anything else a
    // wall.
    const ConstructionKind shown =
        s.kind.value_or(doc_.field().SunDirection == 4 ? ConstructionKind::Roof : ConstructionKind::Wall);
    kind = 0;
    for (int k = 0; k < 5; ++k)
        if (kKinds[k] == shown)
            kind = k;
    ceiling = s.ribbedCeiling ? 1 : 0;
    moistureIncreaseText = s.allowedMoistureIncrease ? NumberText(*s.allowedMoistureIncrease) : "";
    heatingMeanText = s.heatingMeanTemperature ? NumberText(*s.heatingMeanTemperature) : "";
    heatingHumidityText = s.heatingMeanHumidity ? NumberText(*s.heatingMeanHumidity) : "";
    heatingDaysText = s.heatingDays ? std::to_string(*s.heatingDays) : "";
    // Boxes go by stored slot while the companion goes by live layer number, so the slot is
    // translated before the lookup.
    for (int i = 0; i < LayerCount(); ++i) {
        const std::optional<double> mu =
            StoredVapourPermeability(doc_.companion(), LiveLayerOfSlot(doc_.field().layerSet, i));
        layerPermeabilityTexts[static_cast<std::size_t>(i)] = mu ? NumberText(*mu) : "";
    }
    // Must come before ShowAllFields, since cityFigures is itself a bound field.
    ShowCityFigures();
    ShowAllFields();
}

// An index outside the list, such as -1 for no selection, keeps the city chosen earlier.
void WinterForm::OnCitySelected(int item) {
    if (item < 0 || item >= CityCount())
        return;
    selectedCity = item;
    ShowCityFigures();
    ShowAllFields();
}

// Collects the input in a local WinterSettings, so returning early at a failed check changes
// neither settings_ nor the document.
bool WinterForm::OnConfirm() {
    if (!ReadAllFields())
        return false;
    WinterSettings s;
    if (selectedCity >= 0 && selectedCity < CityCount())
        s.city = CityName(selectedCity);
    s.indoorTemperature = indoorTemperature;
    s.indoorHumidity = indoorHumidity;
    s.target = target == 1 ? WinterTarget::NoCondensation : WinterTarget::Comfort;
    // The clamp keeps the index within the three factors whatever value the radio group holds.
    s.positionFactor = kPositionFactors[std::clamp(position, 0, 2)];
    // The kind is kept when it was set or differs from what the orientation gives.
    const ConstructionKind chosen = kKinds[std::clamp(kind, 0, 4)];
    const ConstructionKind byOrientation =
        doc_.field().SunDirection == 4 ? ConstructionKind::Roof : ConstructionKind::Wall;
    // Leaving the kind empty lets it go on following the orientation. With SunDirection 4, no
    // stored kind and roof chosen, nothing is recorded, and a later change of orientation changes
    // the kind shown.
    if (ReadWinterSettings(doc_.companion()).kind || chosen != byOrientation)
        s.kind = chosen;
    if (ceiling == 1 && !KindMayHaveRibbedCeiling(chosen)) {
        ShowMessage("有肋顶棚（h/s > 0.3）只用于内表面为顶棚的构造：请选择屋面或分隔供暖与非供暖空间的楼板，"
                    "或选择平整顶棚。",
                    MessageKind::warning);
        return false;
    }
    s.ribbedCeiling = ceiling == 1;

    // Each box is held to the bound of the companion key it is stored under.
    struct Optional {
        // References, so that one loop can read each text straight into its setting. The days go
        // through a local double because the setting is a whole number.
        const std::string& text;
        std::optional<double>& value;
        std::string_view key;
        const char* what;
    };
    std::optional<double> days;
    const Optional optionals[] = {
        {outdoorTemperatureText, s.outdoorTemperature, "outdoorTemperature", "冬季室外计算温度 te"},
        {moistureIncreaseText, s.allowedMoistureIncrease, "allowedMoistureIncrease", "重量湿度允许增量 [Δω]"},
        {heatingMeanText, s.heatingMeanTemperature, "heatingMeanTemperature", "供暖期室外平均温度"},
        {heatingHumidityText, s.heatingMeanHumidity, "heatingMeanHumidity", "供暖期室外平均相对湿度"},
        {heatingDaysText, days, "heatingDays", "供暖期天数"},
    };
    for (const Optional& o : optionals) {
        const InputBound& bound = *WinterSettingBound(o.key);
        // Both ends of the range are accepted, and a blank box passes with an empty value.
        if (!ReadOptional(o.text, o.value) || (o.value && (*o.value < bound.low || *o.value > bound.high))) {
            ShowMessage(Format("%s 应为 %g ~ %g 之间的数，或留空使用默认值。", o.what, bound.low, bound.high),
                        MessageKind::warning);
            return false;
        }
    }
    if (days) {
        // Tested before the cast, which would cut 120.5 down to 120 without a word.
        if (*days != std::floor(*days)) {
            ShowMessage("供暖期天数应为整数，或留空使用默认值。", MessageKind::warning);
            return false;
        }
        s.heatingDays = static_cast<int>(*days);
    }
    std::vector<std::optional<double>> mus(static_cast<std::size_t>(LayerCount()));
    for (int i = 0; i < LayerCount(); ++i) {
        std::optional<double>& mu = mus[static_cast<std::size_t>(i)];
        // Zero and negative values are refused here with a message naming the unit; the upper and
        // lower bounds are checked next.
        if (!ReadOptional(layerPermeabilityTexts[static_cast<std::size_t>(i)], mu) || (mu && !(*mu > 0))) {
            ShowMessage(
                Format("第 %d 层的蒸汽渗透系数 μ 应为正数（单位 10⁻⁴ g/(m·h·Pa)），或留空使用材料表的数值。",
                       i + 1),
                MessageKind::warning);
            return false;
        }
        // OutsideBound returns the reason as text, and an empty text means the value is within the
        // bound.
        if (const std::string why = mu ? OutsideBound(kVapourPermeabilityBound, *mu) : std::string();
            !why.empty()) {
            ShowMessage(Format("第 %d 层的", i + 1) + why, MessageKind::warning);
            return false;
        }
    }

    // One edit of the document (undo takes it back); only a change makes it modified.
    settings_ = s;
    doc_.Edit(ChangeKind::Project, "冬季计算条件", [&] {
        // A companion without a "winter" entry counts as changed, so confirming untouched defaults
        // the first time still records them.
        bool changed = ReadWinterSettings(doc_.companion()) != s || !doc_.companion().is_object() ||
                       !doc_.companion().contains("winter");
        // Each layer's μ under its live layer number; a slot the file marks deleted has none.
        const Rect& set = doc_.field().layerSet;
        for (int i = 0; i < LayerCount(); ++i)
            changed = changed || (LiveLayerOfSlot(set, i) >= 0 &&
                                  StoredVapourPermeability(doc_.companion(), LiveLayerOfSlot(set, i)) !=
                                      mus[static_cast<std::size_t>(i)]);
        if (!changed)
            return false;
        WriteWinterSettings(doc_.companion(), s);
        // Blank boxes are passed on as empty values, so a figure cleared by the user reaches the
        // companion too.
        for (int i = 0; i < LayerCount(); ++i)
            if (const int live = LiveLayerOfSlot(set, i); live >= 0)
                StoreVapourPermeability(doc_.companion(), live, mus[static_cast<std::size_t>(i)]);
        return true;
    });
    return true;
}

} // namespace zelvin
