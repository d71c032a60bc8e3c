#include "document/ConstructionKind.h"

#include <array>

namespace zelvin {

namespace {

constexpr std::array<ConstructionKindInfo, 10> kKinds{{
    {ConstructionKind::Wall, "wall", "外墙", true, true, false, false},
    {ConstructionKind::Roof, "roof", "屋面", true, true, true, false},
    {ConstructionKind::FloorOpen, "floor-open", "架空或外挑楼板", false, true, true, false},
    {ConstructionKind::FloorUnheated, "floor-unheated", "分隔供暖与非供暖空间的楼板", false, false, true,
     false},
    {ConstructionKind::WallUnheated, "wall-unheated", "分隔供暖与非供暖空间的隔墙", false, false, false,
     false},
    {ConstructionKind::BasementCeiling, "basement-ceiling", "非供暖地下室顶板", false, false, true, false},
    {ConstructionKind::Partition5K, "partition-5k", "分隔供暖设计温度温差大于5K的隔墙、楼板", false, false,
     false, false},
    {ConstructionKind::FloorInterior, "floor-interior", "楼板（分户）", false, false, true, false},
    {ConstructionKind::GroundPerimeter, "ground-perimeter", "周边地面", false, false, true, true},
    {ConstructionKind::BasementWall, "basement-wall", "地下室外墙（与土壤接触）", false, false, false, true},
}};

} // namespace

std::span<const ConstructionKindInfo> ConstructionKinds() {
    return kKinds;
}

const ConstructionKindInfo& KindInfo(ConstructionKind kind) {
    for (const ConstructionKindInfo& info : kKinds)
        if (info.kind == kind)
            return info;
    return kKinds[0];
}

std::optional<ConstructionKind> KindFromWord(const std::string& word) {
    for (const ConstructionKindInfo& info : kKinds)
        if (word == info.word)
            return info.kind;
    return std::nullopt;
}

const char* KindWord(ConstructionKind kind) {
    return KindInfo(kind).word;
}

const char* KindName(ConstructionKind kind) {
    return KindInfo(kind).name;
}

std::string KindWordList() {
    std::string list;
    for (const ConstructionKindInfo& info : kKinds) {
        if (!list.empty())
            list += ", ";
        list += info.word;
    }
    return list;
}

} // namespace zelvin
