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

int ProjectConstruction::BridgeIndex(const std::string& bridgeName) const {
    for (std::size_t i = 0; i < bridges.size(); ++i)
        if (bridges[i].name == bridgeName)
            return static_cast<int>(i);
    return -1;
}

std::optional<double> ProjectConstruction::LengthPerArea(const ProjectBridge& bridge) const {
    if (bridge.lengthPerArea)
        return bridge.lengthPerArea;
    if (bridge.length && area && *area > 0)
        return *bridge.length / *area;
    return std::nullopt;
}

bool BridgesFit(const ProjectConstruction& c, std::string& why) {
    for (std::size_t i = 0; i < c.bridges.size(); ++i) {
        const ProjectBridge& b = c.bridges[i];
        if (c.BridgeIndex(b.name) != static_cast<int>(i)) {
            why = "热桥名称“" + b.name + "”重复";
            return false;
        }
        if (b.length && !c.area) {
            why = "热桥“" + b.name + "”给出的是总长，构造须有面积";
            return false;
        }
    }
    return true;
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
