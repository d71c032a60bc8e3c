#include "document/LayerFactorUse.h"

#include "document/LayerCorrection.h"

#include <algorithm>

namespace zelvin {

std::optional<FactorUse> StoredFactorUse(const nlohmann::json& companion, int index) {
    const nlohmann::json* entry = FindCompanionLayerEntry(companion, index);
    if (!entry)
        return std::nullopt;
    const auto it = entry->find("factorUse");
    if (it == entry->end() || !it->is_string())
        return std::nullopt;
    bool ok = false;
    const std::optional<FactorUse> use = ParseFactorUse(it->get_ref<const std::string&>(), ok);
    return ok ? use : std::nullopt;
}

void StoreFactorUse(nlohmann::json& companion, int index, std::optional<FactorUse> use) {
    if (index < 0)
        return;
    nlohmann::json& entry = CompanionLayerEntry(companion, index);
    if (use)
        entry["factorUse"] = FactorUseKey(*use);
    else
        entry.erase("factorUse");
}

std::optional<FactorUse> ParseFactorUse(std::string_view text, bool& ok) {
    ok = true;
    if (text == "external")
        return FactorUse::External;
    if (text == "internal")
        return FactorUse::Internal;
    ok = text.empty();
    return std::nullopt;
}

FactorUse DefaultFactorUse(const DesignSection& section, int slot) {
    const std::vector<int> order = section.SlotsFromRoom();
    int heaviest = -1;
    double mass = -1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const DesignLayer& l = section.at(order[k]);
        const double m = static_cast<double>(l.density) * l.specificHeat * l.thickness;
        if (l.slot != slot && m > mass) {
            mass = m;
            heaviest = static_cast<int>(k);
        }
    }
    const auto at = std::find(order.begin(), order.end(), slot);
    if (heaviest < 0 || at == order.end())
        return FactorUse::External;
    return at - order.begin() > heaviest ? FactorUse::External : FactorUse::Internal;
}

} // namespace zelvin
