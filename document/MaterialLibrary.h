#pragma once
#include <array>

namespace zelvin {

struct MaterialGroup {
    char name[32] = {}; // GBK
    int count = 0;
};

struct MaterialEntry {
    char name[32] = {}; // GBK
    float conductivity = 0;
    float density = 0;
    float specificHeat = 0;
};

// The material library read from Material.txt; materials are numbered in file order
// across all groups.
struct MaterialLibrary {
    static constexpr int kMaxGroups = 101;
    static constexpr int kMaxMaterials = 1001;
    int groupCount = 0;
    int totalMaterials = 0;
    std::array<MaterialGroup, kMaxGroups> groups{};
    std::array<MaterialEntry, kMaxMaterials> materials{};
};

} // namespace zelvin
