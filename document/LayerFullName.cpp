#include "document/LayerFullName.h"

#include "document/LayerCorrection.h"

namespace zelvin {

namespace {
constexpr const char* kKey = "materialName";
}

std::string LayerFullName(const nlohmann::json& companion, int liveLayer, const std::string& recordName) {
    const nlohmann::json* entry = FindCompanionLayerEntry(companion, liveLayer);
    if (!entry)
        return recordName;
    const auto it = entry->find(kKey);
    if (it == entry->end() || !it->is_string())
        return recordName;
    const std::string& full = it->get_ref<const std::string&>();
    // A name that does not continue the record's belongs to a material the layer no longer has.
    if (full.size() <= recordName.size() || full.compare(0, recordName.size(), recordName) != 0)
        return recordName;
    return full;
}

void WriteLayerFullName(nlohmann::json& companion, int liveLayer, const std::string& fullName) {
    if (liveLayer < 0)
        return;
    if (fullName.empty()) {
        if (FindCompanionLayerEntry(companion, liveLayer))
            CompanionLayerEntry(companion, liveLayer).erase(kKey);
        return;
    }
    CompanionLayerEntry(companion, liveLayer)[kKey] = fullName;
}

} // namespace zelvin
