#pragma once
// A layer's use for its correction factor (external or internal insulation), kept in the
// companion's "layers" entry under "factorUse"; without it the layer's position decides.
#include "document/data/CorrectionFactorTable.h"
#include "engine/DesignSection.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace zelvin {

std::optional<FactorUse> StoredFactorUse(const nlohmann::json& companion, int index);
void StoreFactorUse(nlohmann::json& companion, int index, std::optional<FactorUse> use);
// "external", "internal" or "" (none); anything else is nothing.
std::optional<FactorUse> ParseFactorUse(std::string_view text, bool& ok);

// The use by position: outside the section's heaviest layer (the most ρ·c·d, its structure)
// the layer is external insulation, inside it internal. A section of one layer is external.
FactorUse DefaultFactorUse(const DesignSection& section, int slot);

} // namespace zelvin
