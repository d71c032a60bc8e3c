#pragma once
// The kinds of opaque construction a building's envelope is made of, as the energy code's
// tables name them, with the word zelvin-cli and the project file use for each.
#include <optional>
#include <span>
#include <string>

namespace zelvin {

enum class ConstructionKind {
    Wall,            // 外墙
    Roof,            // 屋面
    FloorOpen,       // 架空或外挑楼板 (underside in outdoor air)
    FloorUnheated,   // 分隔供暖与非供暖空间的楼板
    WallUnheated,    // 分隔供暖与非供暖空间的隔墙
    BasementCeiling, // 非供暖地下室顶板
    Partition5K,     // 分隔供暖设计温度温差大于5K的隔墙、楼板
    FloorInterior,   // 楼板 between dwellings
    GroundPerimeter, // 周边地面 (an R limit)
    BasementWall,    // 地下室外墙 against the soil (an R limit)
};

struct ConstructionKindInfo {
    ConstructionKind kind;
    const char* word;     // "wall", "floor-open", …
    const char* name;     // 外墙, 架空或外挑楼板, …
    bool facesSun;        // outdoor surface in the sun: the summer check applies
    bool outdoorAir;      // outdoor air on the other side: winter insulation and condensation apply
    bool roofLike;        // horizontal: the roof's orientation and the roof's winter rules
    bool insulationOnlyR; // the energy code limits R of the insulation instead of K
};

std::span<const ConstructionKindInfo> ConstructionKinds();
const ConstructionKindInfo& KindInfo(ConstructionKind kind);
std::optional<ConstructionKind> KindFromWord(const std::string& word);
const char* KindWord(ConstructionKind kind);
const char* KindName(ConstructionKind kind);
// "wall, roof, …" for a usage message.
std::string KindWordList();

} // namespace zelvin
