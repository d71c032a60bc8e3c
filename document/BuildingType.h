#pragma once
// The building types the energy code sets different envelope limits for.
#include <optional>
#include <string>

namespace zelvin {

enum class BuildingType { Residential, PublicA, PublicB };

// "residential", "public-a", "public-b".
const char* BuildingWord(BuildingType type);
std::optional<BuildingType> BuildingFromWord(const std::string& word);
// 居住建筑, 公共建筑（甲类）, 公共建筑（乙类）.
const char* BuildingName(BuildingType type);

} // namespace zelvin
