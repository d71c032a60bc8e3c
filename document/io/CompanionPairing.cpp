#include "document/io/CompanionPairing.h"

#include "engine/Rect.h"
#include "platform/Format.h"
#include "platform/Gbk.h"

#include <cmath>

namespace zelvin {

namespace {

constexpr const char* kDocumentKey = "document";
constexpr const char* kDigestKey = "sha256";
constexpr const char* kIdentityKey = "layer";
constexpr const char* kUnmatchedKey = "unmatchedLayers";

struct LayerIdentity {
    std::string name; // UTF-8
    double thickness = 0, conductivity = 0;
};

std::vector<LayerIdentity> LiveLayers(const Rect& set) {
    std::vector<LayerIdentity> live;
    for (int slot = 0; slot < UsedSlots(set); ++slot) {
        if (IsDeletedSlot(set, slot))
            continue;
        const Layer& l = set.layers[static_cast<std::size_t>(slot)];
        live.push_back(
            {l.materialName, static_cast<double>(l.xRight - l.xLeft), static_cast<double>(l.conductivity)});
    }
    return live;
}

nlohmann::json Number(double v) {
    return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);
}

bool SameIdentity(const nlohmann::json& id, const LayerIdentity& layer) {
    const auto name = id.find("name");
    const auto thickness = id.find("thickness");
    const auto lambda = id.find("conductivity");
    return name != id.end() && name->is_string() && *name == layer.name && thickness != id.end() &&
           thickness->is_number() && thickness->get<double>() == layer.thickness && lambda != id.end() &&
           lambda->is_number() && lambda->get<double>() == layer.conductivity;
}

std::string Describe(const nlohmann::json& entry, std::size_t index) {
    const auto id = entry.find(kIdentityKey);
    if (id == entry.end() || !id->is_object())
        return Format("第 %zu 项（未记录所属的层）", index + 1);
    const auto name = id->find("name");
    const auto thickness = id->find("thickness");
    std::string text = Format("第 %zu 项（", index + 1);
    text += name != id->end() && name->is_string() ? name->get<std::string>() : std::string("?");
    if (thickness != id->end() && thickness->is_number())
        text += Format("，%.1f mm", thickness->get<double>());
    return text + "）";
}

bool RecordsIdentities(const nlohmann::json& layers) {
    for (const nlohmann::json& entry : layers)
        if (entry.is_object() && entry.contains(kIdentityKey))
            return true;
    return false;
}

} // namespace

nlohmann::json CompanionPairing::Stamp(const nlohmann::json& companion, const Rect& layerSet,
                                       const std::string& digest) {
    nlohmann::json out = companion.is_object() ? companion : nlohmann::json::object();
    out[kDocumentKey] = {{kDigestKey, digest}};
    const auto layers = out.find("layers");
    if (layers == out.end() || !layers->is_array())
        return out;
    const std::vector<LayerIdentity> live = LiveLayers(layerSet);
    for (std::size_t i = 0; i < layers->size(); ++i) {
        nlohmann::json& entry = (*layers)[i];
        if (!entry.is_object() || entry.empty())
            continue;
        if (i < live.size())
            entry[kIdentityKey] = {{"name", live[i].name},
                                   {"thickness", Number(live[i].thickness)},
                                   {"conductivity", Number(live[i].conductivity)},
                                   {"position", i + 1}};
        else
            entry.erase(kIdentityKey); // beyond the last layer: it belongs to none
    }
    return out;
}

CompanionPairing::Outcome CompanionPairing::Match(nlohmann::json& companion, const Rect& layerSet,
                                                  const std::string& digest) {
    Outcome outcome;
    if (!companion.is_object())
        return outcome;
    std::string recorded;
    if (const auto document = companion.find(kDocumentKey); document != companion.end()) {
        if (document->is_object()) {
            const auto sha = document->find(kDigestKey);
            if (sha != document->end() && sha->is_string())
                recorded = sha->get<std::string>();
        }
        companion.erase(kDocumentKey);
    }
    outcome.digestMatched = !recorded.empty() && recorded == digest;
    const auto found = companion.find("layers");
    if (found == companion.end() || !found->is_array())
        return outcome;
    nlohmann::json& layers = *found;

    // Written with these very bytes, or by a version that recorded nothing: by position.
    if (outcome.digestMatched || (recorded.empty() && !RecordsIdentities(layers))) {
        for (nlohmann::json& entry : layers)
            if (entry.is_object())
                entry.erase(kIdentityKey);
        return outcome;
    }

    const std::vector<LayerIdentity> live = LiveLayers(layerSet);
    nlohmann::json matched = nlohmann::json::array();
    for (std::size_t i = 0; i < live.size(); ++i)
        matched.push_back(nlohmann::json::object());
    std::vector<bool> taken(live.size(), false);
    std::vector<int> target(layers.size(), -1);
    // First every entry whose layer is still where it was, then the others by identity alone
    // where exactly one free layer has it.
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const nlohmann::json& entry = layers[k];
        if (!entry.is_object() || entry.empty())
            continue;
        const auto id = entry.find(kIdentityKey);
        if (id == entry.end() || !id->is_object())
            continue;
        const auto position = id->find("position");
        if (position == id->end() || !position->is_number_integer())
            continue;
        const long long p = position->get<long long>() - 1;
        if (p >= 0 && static_cast<std::size_t>(p) < live.size() && !taken[static_cast<std::size_t>(p)] &&
            SameIdentity(*id, live[static_cast<std::size_t>(p)])) {
            taken[static_cast<std::size_t>(p)] = true;
            target[k] = static_cast<int>(p);
        }
    }
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const nlohmann::json& entry = layers[k];
        if (target[k] >= 0 || !entry.is_object() || entry.empty())
            continue;
        const auto id = entry.find(kIdentityKey);
        int only = -1, candidates = 0;
        if (id != entry.end() && id->is_object())
            for (std::size_t i = 0; i < live.size(); ++i)
                if (!taken[i] && SameIdentity(*id, live[i])) {
                    only = static_cast<int>(i);
                    ++candidates;
                }
        if (candidates == 1) {
            taken[static_cast<std::size_t>(only)] = true;
            target[k] = only;
        }
    }
    nlohmann::json aside = nlohmann::json::array();
    if (const auto old = companion.find(kUnmatchedKey); old != companion.end() && old->is_array())
        aside = *old;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        nlohmann::json& entry = layers[k];
        if (!entry.is_object() || entry.empty())
            continue;
        if (target[k] >= 0) {
            entry.erase(kIdentityKey);
            matched[static_cast<std::size_t>(target[k])] = std::move(entry);
        } else {
            outcome.unmatched.push_back(Describe(entry, k));
            aside.push_back(std::move(entry));
        }
    }
    layers = std::move(matched);
    if (!aside.empty())
        companion[kUnmatchedKey] = std::move(aside);
    return outcome;
}

std::string CompanionPairing::Report(const Outcome& outcome, const std::string& companionPath) {
    if (outcome.unmatched.empty())
        return {};
    std::string list;
    for (const std::string& item : outcome.unmatched)
        list += (list.empty() ? "" : "、") + item;
    return Format("文档附属数据文件“%s”不是与此文档一同保存的：其中“layers”的%s在文档中找不到对应的层，"
                  "其修正系数和蒸汽渗透系数没有用于任何层，本次按未修正计算；这些数据保留在该文件的"
                  "“unmatchedLayers”中。",
                  companionPath.c_str(), list.c_str());
}

} // namespace zelvin
