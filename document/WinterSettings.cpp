#include "document/WinterSettings.h"

#include "engine/InputBounds.h"

#include "document/LayerCorrection.h"

#include <cmath>

namespace zelvin {

namespace {

const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<double> Number(const nlohmann::json& object, const char* key) {
    const nlohmann::json* v = Member(object, key);
    if (!v || !v->is_number())
        return std::nullopt;
    const double d = v->get<double>();
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

bool IsWinterKind(ConstructionKind kind) {
    return kind == ConstructionKind::Wall || kind == ConstructionKind::Roof ||
           kind == ConstructionKind::FloorOpen || kind == ConstructionKind::FloorUnheated ||
           kind == ConstructionKind::WallUnheated;
}

std::string WinterKindWords() {
    std::string words;
    for (const ConstructionKindInfo& info : ConstructionKinds())
        if (IsWinterKind(info.kind)) {
            if (!words.empty())
                words += '|';
            words += info.word;
        }
    return words;
}

WinterSettings ReadWinterSettings(const nlohmann::json& companion) {
    WinterSettings s;
    const nlohmann::json* w = Member(companion, "winter");
    if (!w || !w->is_object())
        return s;
    if (const nlohmann::json* city = Member(*w, "city"); city && city->is_string())
        s.city = city->get<std::string>();
    s.indoorTemperature = Number(*w, "indoorTemperature").value_or(s.indoorTemperature);
    s.indoorHumidity = Number(*w, "indoorHumidity").value_or(s.indoorHumidity);
    s.outdoorTemperature = Number(*w, "outdoorTemperature");
    if (const nlohmann::json* t = Member(*w, "target"); t && t->is_string() && t->get<std::string>() == "dew")
        s.target = WinterTarget::NoCondensation;
    s.positionFactor = Number(*w, "positionFactor").value_or(s.positionFactor);
    s.allowedMoistureIncrease = Number(*w, "allowedMoistureIncrease");
    s.heatingMeanTemperature = Number(*w, "heatingMeanTemperature");
    s.heatingMeanHumidity = Number(*w, "heatingMeanHumidity");
    if (auto days = Number(*w, "heatingDays"); days && *days == std::floor(*days) && std::fabs(*days) < 1e6)
        s.heatingDays = static_cast<int>(*days);
    if (const nlohmann::json* k = Member(*w, "kind"); k && k->is_string())
        if (auto kind = KindFromWord(k->get<std::string>()); kind && IsWinterKind(*kind))
            s.kind = kind;
    return s;
}

void WriteWinterSettings(nlohmann::json& companion, const WinterSettings& s) {
    if (!companion.is_object())
        companion = nlohmann::json::object();
    nlohmann::json w = nlohmann::json::object();
    if (!s.city.empty())
        w["city"] = s.city;
    w["indoorTemperature"] = s.indoorTemperature;
    w["indoorHumidity"] = s.indoorHumidity;
    if (s.outdoorTemperature)
        w["outdoorTemperature"] = *s.outdoorTemperature;
    w["target"] = s.target == WinterTarget::NoCondensation ? "dew" : "comfort";
    w["positionFactor"] = s.positionFactor;
    if (s.allowedMoistureIncrease)
        w["allowedMoistureIncrease"] = *s.allowedMoistureIncrease;
    if (s.heatingMeanTemperature)
        w["heatingMeanTemperature"] = *s.heatingMeanTemperature;
    if (s.heatingMeanHumidity)
        w["heatingMeanHumidity"] = *s.heatingMeanHumidity;
    if (s.heatingDays)
        w["heatingDays"] = *s.heatingDays;
    if (s.kind)
        w["kind"] = KindWord(*s.kind);
    companion["winter"] = std::move(w);
}

std::optional<bool> StoredInsulationRole(const nlohmann::json& companion, int index) {
    const nlohmann::json* entry = FindCompanionLayerEntry(companion, index);
    if (!entry)
        return std::nullopt;
    const nlohmann::json* v = Member(*entry, "insulation");
    if (!v || !v->is_boolean())
        return std::nullopt;
    return v->get<bool>();
}

void StoreInsulationRole(nlohmann::json& companion, int index, std::optional<bool> insulation) {
    if (index < 0)
        return;
    nlohmann::json& entry = CompanionLayerEntry(companion, index);
    if (insulation)
        entry["insulation"] = *insulation;
    else
        entry.erase("insulation");
}

std::optional<double> StoredVapourResistance(const nlohmann::json& companion, int index) {
    const nlohmann::json* entry = FindCompanionLayerEntry(companion, index);
    if (!entry)
        return std::nullopt;
    auto h = Number(*entry, "vapourResistance");
    if (h && !kVapourResistanceBound.Holds(*h))
        return std::nullopt;
    return h;
}

std::optional<double> StoredVapourPermeability(const nlohmann::json& companion, int index) {
    const nlohmann::json* entry = FindCompanionLayerEntry(companion, index);
    if (!entry)
        return std::nullopt;
    auto mu = Number(*entry, "vapourPermeability");
    // Outside its physical bound (a hand-made or damaged file) it is no figure at all: the
    // layer counts as one without μ, which the checks report.
    if (mu && !kVapourPermeabilityBound.Holds(*mu))
        return std::nullopt;
    return mu;
}

void StoreVapourPermeability(nlohmann::json& companion, int index, std::optional<double> mu) {
    if (index < 0)
        return;
    nlohmann::json& entry = CompanionLayerEntry(companion, index);
    if (mu)
        entry["vapourPermeability"] = *mu;
    else
        entry.erase("vapourPermeability");
}

} // namespace zelvin
