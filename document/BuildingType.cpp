#include "document/BuildingType.h"

namespace zelvin {

const char* BuildingWord(BuildingType type) {
    switch (type) {
    case BuildingType::PublicA:
        return "public-a";
    case BuildingType::PublicB:
        return "public-b";
    default:
        return "residential";
    }
}

std::optional<BuildingType> BuildingFromWord(const std::string& word) {
    for (BuildingType t : {BuildingType::Residential, BuildingType::PublicA, BuildingType::PublicB})
        if (word == BuildingWord(t))
            return t;
    return std::nullopt;
}

const char* BuildingName(BuildingType type) {
    switch (type) {
    case BuildingType::PublicA:
        return "公共建筑（甲类）";
    case BuildingType::PublicB:
        return "公共建筑（乙类）";
    default:
        return "居住建筑";
    }
}

} // namespace zelvin
