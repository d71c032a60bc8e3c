#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace zelvin {

// Names are UTF-8, of GBK names of at most kMaxMaterialNameBytes (as Material.txt's readers
// always cut them).
inline constexpr std::size_t kMaxMaterialNameBytes = 31;

struct MaterialGroup {
    std::string name; // UTF-8
    int count = 0;
};

struct MaterialEntry {
    std::string name; // UTF-8
    float conductivity = 0;
    float density = 0;
    float specificHeat = 0;
    // The correction factor a of the conductivity (the layer is calculated with a·λ when the
    // user keeps it ticked); 0 when no source gives one. From MaterialFactors.txt.
    float correctionFactor = 0;
    std::string correctionUse; // UTF-8: the uses and zones the factor applies to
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
