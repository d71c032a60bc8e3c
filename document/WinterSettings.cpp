/*
 * Reads and writes the winter conditions and the insulation and vapour figures of the layers as
 * JSON in the companion, and words the messages about stored values that are not used. Reading is
 * tolerant: a value that is absent, of the wrong type or outside its bound leaves its field at the
 * default and raises no error. The two message functions walk the same JSON with matching tests,
 * so a test changed on the reading side must be changed there too. One table of bounds serves both
 * sides for the winter figures. Nothing is kept between calls; the state is in the JSON the caller
 * passes.
 */
#include "document/WinterSettings.h"

#include "engine/InputBounds.h"

#include "document/LayerCorrection.h"
#include "platform/Format.h"

#include <cmath>

namespace zelvin {

namespace {

// The result points into `object`, so it is good only while that JSON is left unchanged. A key
// stored as null still gives a pointer, to a null value; callers that treat null as absent test
// for it themselves.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Integers and floating values both count as numbers; a text such as "18" or a boolean does not.
// The finite test keeps NaN and infinity, which JSON built in memory can hold, out of the
// calculation.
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

bool KindMayHaveRibbedCeiling(ConstructionKind kind) {
    return kind == ConstructionKind::Roof || kind == ConstructionKind::FloorUnheated;
}

bool IsWinterKind(ConstructionKind kind) {
    return kind == ConstructionKind::Wall || kind == ConstructionKind::Roof ||
           kind == ConstructionKind::FloorOpen || kind == ConstructionKind::FloorUnheated ||
           kind == ConstructionKind::WallUnheated;
}

// The words come in the order of ConstructionKinds(), with the separator put before every word but
// the first.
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

namespace {

// The figures of the winter settings held to a bound, with the default the calculation takes
// when the file's figure lies outside it.
struct BoundedSetting {
    // A null `fallback` means that the default is a number from WinterSettings, which the message
    // function formats itself.
    const char* key;
    const InputBound& bound;
    const char* fallback;
};

// The first two entries must stay the indoor temperature and humidity, in this order:
// WinterSettingsOutsideBounds recognises them by position to fill in their missing fallback text.
const BoundedSetting kBoundedSettings[] = {
    {"indoorTemperature", kTemperatureBound, nullptr},
    {"indoorHumidity", kHumidityBound, nullptr},
    {"outdoorTemperature", kTemperatureBound, "城市的供暖室外计算温度"},
    {"allowedMoistureIncrease", kAllowedMoistureBound, "材料的规范允许值"},
    {"heatingMeanTemperature", kTemperatureBound, "城市的气象数据"},
    {"heatingMeanHumidity", kHumidityBound, "城市的气象数据"},
    {"heatingDays", kHeatingDaysBound, "城市的气象数据"},
};

// The figure under `key`, or nothing when it is absent, no number or outside its bound.
std::optional<double> BoundedNumber(const nlohmann::json& winter, const char* key) {
    std::optional<double> v = Number(winter, key);
    // A key without an entry in the table has no bound, and its number passes as it is.
    if (const InputBound* bound = WinterSettingBound(key); v && bound && !bound->Holds(*v))
        return std::nullopt;
    return v;
}

} // namespace

std::optional<int> PositionFactorChoice(double factor) {
    for (int k = 0; k < 3; ++k)
        if (std::fabs(factor - kPositionFactors[k]) < 1e-9)
            return k;
    return std::nullopt;
}

const InputBound* WinterSettingBound(std::string_view key) {
    for (const BoundedSetting& b : kBoundedSettings)
        if (key == b.key)
            return &b.bound;
    // Null tells the caller that the key has no bound, not that its value is refused.
    return nullptr;
}

// Starts from the defaults and replaces fields one at a time, so one bad value does not cost the
// others.
WinterSettings ReadWinterSettings(const nlohmann::json& companion) {
    WinterSettings s;
    const nlohmann::json* w = Member(companion, "winter");
    if (!w || !w->is_object())
        return s;
    if (const nlohmann::json* city = Member(*w, "city"); city && city->is_string())
        s.city = city->get<std::string>();
    s.indoorTemperature = BoundedNumber(*w, "indoorTemperature").value_or(s.indoorTemperature);
    s.indoorHumidity = BoundedNumber(*w, "indoorHumidity").value_or(s.indoorHumidity);
    s.outdoorTemperature = BoundedNumber(*w, "outdoorTemperature");
    // Any other text, "comfort" included, leaves the default target.
    if (const nlohmann::json* t = Member(*w, "target"); t && t->is_string() && t->get<std::string>() == "dew")
        s.target = WinterTarget::NoCondensation;
    // The stored number is taken over unchanged once it matches one of the choices; otherwise the
    // default factor stays.
    if (const std::optional<double> factor = Number(*w, "positionFactor");
        factor && PositionFactorChoice(*factor))
        s.positionFactor = *factor;
    s.allowedMoistureIncrease = BoundedNumber(*w, "allowedMoistureIncrease");
    s.heatingMeanTemperature = BoundedNumber(*w, "heatingMeanTemperature");
    s.heatingMeanHumidity = BoundedNumber(*w, "heatingMeanHumidity");
    // The bound is tested on the floating value before the cast drops the fraction, so 120.7, if
    // within the bound, becomes 120 days.
    if (auto days = BoundedNumber(*w, "heatingDays"))
        s.heatingDays = static_cast<int>(*days);
    // A word must both be known and name a winter kind. Otherwise the kind stays empty and the
    // caller derives it from the orientation.
    if (const nlohmann::json* k = Member(*w, "kind"); k && k->is_string())
        if (auto kind = KindFromWord(k->get<std::string>()); kind && IsWinterKind(*kind))
            s.kind = kind;
    if (const nlohmann::json* r = Member(*w, "ribbedCeiling"); r && r->is_boolean())
        s.ribbedCeiling = r->get<bool>();
    return s;
}

namespace {

// A value as the file has it, for a message: at most 40 bytes of its JSON text.
std::string Shown(const nlohmann::json& v) {
    // The replace handler matters because dump throws on invalid UTF-8 by default, and a damaged
    // file would then abort the message meant to report it.
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // 37 bytes and the three dots make up the 40.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

// "冬季计算条件 KEY 不是<what>（文件中的是 …）。本次计算不用它，改用<fallback>。"
std::string WrongType(std::string_view key, const char* what, const nlohmann::json& v,
                      const std::string& fallback) {
    return "冬季计算条件 " + std::string(key) + " 不是" + what + "（文件中的是 " + Shown(v) +
           "）。本次计算不用它，改用" + fallback + "。";
}

} // namespace

// Changes nothing and returns an empty list when there is nothing to report. An absent or null
// value is not reported, as it simply means the default.
std::vector<std::string> WinterSettingsOutsideBounds(const nlohmann::json& companion) {
    std::vector<std::string> messages;
    const WinterSettings defaults;
    const nlohmann::json* w = Member(companion, "winter");
    if (w && !w->is_object() && !w->is_null())
        messages.push_back("冬季计算条件 winter 不是一组设定（文件中的是 " + Shown(*w) +
                           "）。本次计算全部改用默认值。");
    if (!w || !w->is_object())
        return messages;
    for (const BoundedSetting& b : kBoundedSettings) {
        const nlohmann::json* v = Member(*w, b.key);
        if (!v || v->is_null())
            continue;
        // The null test is needed because a std::string must not be built from a null pointer.
        std::string fallback = b.fallback ? std::string(b.fallback) : std::string();
        // Comparing addresses works only because the loop variable is a reference to the table's
        // own entry; a copy would never match.
        if (&b == &kBoundedSettings[0])
            fallback = Format("默认值 %g °C", defaults.indoorTemperature);
        else if (&b == &kBoundedSettings[1])
            fallback = Format("默认值 %g %%", defaults.indoorHumidity);
        if (!v->is_number()) {
            messages.push_back(WrongType(b.key, "数值", *v, fallback));
            continue;
        }
        // An empty text means that the value is within its bound.
        const std::string why = OutsideBound(b.bound, v->get<double>());
        if (why.empty())
            continue;
        messages.push_back("冬季计算条件 " + std::string(b.key) + "：" + why + "本次计算不用它，改用" +
                           fallback + "。");
    }
    // The choices: a value of the wrong kind or none of the choices is named too.
    if (const nlohmann::json* v = Member(*w, "positionFactor"); v && !v->is_null() && !v->is_number())
        messages.push_back(
            WrongType("positionFactor", "数值", *v, Format("默认值 %g", defaults.positionFactor)));
    if (const nlohmann::json* v = Member(*w, "city"); v && !v->is_null() && !v->is_string())
        messages.push_back(WrongType("city", "城市名称", *v, "命令中选定的城市"));
    if (const nlohmann::json* v = Member(*w, "target");
        v && !v->is_null() && !(v->is_string() && (*v == "dew" || *v == "comfort")))
        messages.push_back(WrongType("target", " comfort 或 dew", *v, "默认的 comfort"));
    if (const nlohmann::json* v = Member(*w, "kind"); v && !v->is_null()) {
        // A value that is no text is treated like an unknown word, so both end in the same
        // message.
        const std::optional<ConstructionKind> kind =
            v->is_string() ? KindFromWord(v->get<std::string>()) : std::nullopt;
        if (!kind || !IsWinterKind(*kind))
            messages.push_back(WrongType("kind", "一种构造类型", *v, "文档的朝向所定的类型"));
    }
    if (const nlohmann::json* v = Member(*w, "ribbedCeiling"); v && !v->is_null() && !v->is_boolean())
        messages.push_back(WrongType("ribbedCeiling", " true 或 false", *v, "默认的 false"));
    // A number outside the choices gets its own message listing them; a value that is no number
    // was already reported above, so the two never both appear.
    if (const nlohmann::json* v = Member(*w, "positionFactor"); v && v->is_number())
        if (const double factor = v->get<double>(); !PositionFactorChoice(factor))
            messages.push_back(
                Format("冬季计算条件 positionFactor：温差修正系数 ε2 应为 %g、%g 或 %g（输入的是 "
                       "%g）。本次计算不用它，改用默认值 %g。",
                       kPositionFactors[0], kPositionFactors[1], kPositionFactors[2], factor,
                       defaults.positionFactor));
    return messages;
}

void WriteWinterSettings(nlohmann::json& companion, const WinterSettings& s) {
    if (!companion.is_object())
        companion = nlohmann::json::object();
    // Built afresh instead of edited in place, so that an optional figure the user has cleared
    // leaves no old key behind to be read back.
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
    // Written only when true; an absent key reads back as false.
    if (s.ribbedCeiling)
        w["ribbedCeiling"] = true;
    companion["winter"] = std::move(w);
}

// Three outcomes: true and false are explicit choices for the layer, empty leaves the decision to
// its material.
std::optional<bool> StoredInsulationRole(const nlohmann::json& companion, int index) {
    const nlohmann::json* entry = FindCompanionLayerEntry(companion, index);
    if (!entry)
        return std::nullopt;
    const nlohmann::json* v = Member(*entry, "insulation");
    if (!v || !v->is_boolean())
        return std::nullopt;
    return v->get<bool>();
}

// Empty erases the key rather than storing false, which would mean "not insulation". A negative
// index is turned away before any entry is asked for.
void StoreInsulationRole(nlohmann::json& companion, int index, std::optional<bool> insulation) {
    if (index < 0)
        return;
    nlohmann::json& entry = CompanionLayerEntry(companion, index);
    if (insulation)
        entry["insulation"] = *insulation;
    else
        entry.erase("insulation");
}

// An H outside its bound counts as not typed, so the caller falls back as if the key were absent.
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

// Reports what the layer readers pass over. If "layers" is no list, one message covers all layers
// and no entry is looked at.
std::vector<std::string> LayerEntriesOutsideBounds(const nlohmann::json& companion) {
    std::vector<std::string> messages;
    const nlohmann::json* layers = Member(companion, "layers");
    if (!layers || layers->is_null())
        return messages;
    if (!layers->is_array()) {
        messages.push_back("layers 不是各层数据的列表（文件中的是 " + Shown(*layers) +
                           "）：其中的修正系数、蒸汽渗透系数等没有用于任何层，本次各层按未修正计算。");
        return messages;
    }
    struct Figure {
        const char* key;
        const InputBound& bound;
        const char* fallback;
    };
    const Figure figures[] = {{"correctionFactor", kCorrectionFactorBound, "按未修正计算"},
                              {"vapourPermeability", kVapourPermeabilityBound, "按材料库的数值计算"},
                              {"vapourResistance", kVapourResistanceBound, "按材料库的数值计算"}};
    for (std::size_t i = 0; i < layers->size(); ++i) {
        const nlohmann::json& entry = (*layers)[i];
        // Entries are counted from 1 for the user: index 0 is shown as 第 1 项.
        const std::string which = Format("layers 第 %zu 项", i + 1);
        if (!entry.is_object()) {
            // A null entry is skipped in silence, like a layer without settings of its own.
            if (!entry.is_null())
                messages.push_back(which + "不是一组设定（文件中的是 " + Shown(entry) +
                                   "）：该层按未修正计算。");
            continue;
        }
        for (const Figure& f : figures) {
            const nlohmann::json* v = Member(entry, f.key);
            if (!v || v->is_null())
                continue;
            if (!v->is_number())
                messages.push_back(which + "的 " + f.key + " 不是数值（文件中的是 " + Shown(*v) + "）：该层" +
                                   f.fallback + "。");
            else if (const std::string why = OutsideBound(f.bound, v->get<double>()); !why.empty())
                messages.push_back(which + "的 " + f.key + "：" + why + "该层" + f.fallback + "。");
        }
    }
    return messages;
}

// Stores `mu` without testing its bound; StoredVapourPermeability does that on reading.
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
