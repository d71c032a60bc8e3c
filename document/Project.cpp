#include "document/Project.h"

#include <algorithm>

namespace zelvin {

const ProjectConstruction* Project::Find(const std::string& constructionName) const {
    const int i = IndexOf(constructionName);
    return i < 0 ? nullptr : &constructions[static_cast<std::size_t>(i)];
}

int Project::IndexOf(const std::string& constructionName) const {
    for (std::size_t i = 0; i < constructions.size(); ++i)
        if (constructions[i].name == constructionName)
            return static_cast<int>(i);
    return -1;
}

std::vector<int> DefaultOrientations(ConstructionKind kind) {
    const ConstructionKindInfo& info = KindInfo(kind);
    if (!info.facesSun)
        return {};
    if (info.roofLike)
        return {4};
    return {0, 1, 2, 3};
}

bool OrientationsFit(ConstructionKind kind, const std::vector<int>& orientations, std::string& why) {
    const ConstructionKindInfo& info = KindInfo(kind);
    if (!info.facesSun) {
        if (orientations.empty())
            return true;
        why = std::string(info.name) + "不受太阳直射，不设朝向。";
        return false;
    }
    if (info.roofLike) {
        if (orientations == std::vector<int>{4})
            return true;
        why = "屋面的朝向只能是水平（roof）。";
        return false;
    }
    if (orientations.empty()) {
        why = "外墙至少要有一个朝向。";
        return false;
    }
    for (std::size_t i = 0; i < orientations.size(); ++i) {
        const int o = orientations[i];
        if (o < 0 || o > 3) {
            why = "外墙的朝向只能是东、南、西、北。";
            return false;
        }
        if (std::count(orientations.begin(), orientations.end(), o) > 1) {
            why = std::string("朝向“") + OrientationName(o) + "”重复。";
            return false;
        }
    }
    return true;
}

const char* OrientationName(int sunDirection) {
    static const char* names[] = {"东", "南", "西", "北", "屋面"};
    if (sunDirection < 0 || sunDirection > 4)
        return "?";
    return names[sunDirection];
}

const char* OrientationKey(int sunDirection) {
    static const char* words[] = {"east", "south", "west", "north", "roof"};
    if (sunDirection < 0 || sunDirection > 4)
        return "?";
    return words[sunDirection];
}

std::optional<int> OrientationFromKey(const std::string& word) {
    for (int o = 0; o <= 4; ++o)
        if (word == OrientationKey(o))
            return o;
    return std::nullopt;
}

} // namespace zelvin
