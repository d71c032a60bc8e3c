#pragma once
#include "document/data/MaterialLibrary.h"
#include "document/io/DataFileStatus.h"

#include <istream>
#include <string>
#include <vector>

namespace zelvin {

// One material of the user's own library.
struct UserMaterial {
    std::string name; // UTF-8; at most kMaxUserMaterialNameBytes in GBK, no tab or line break
    float conductivity = 0;
    float density = 0;
    float specificHeat = 0;
    float correctionFactor = 0;   // 0: none
    float vapourPermeability = 0; // mu in 1e-4 g/(m*h*Pa); 0: none
};

// The user's materials are picked from the tree by their place, so their names are kept whole:
// as long as the material dialog's name box takes (40 characters).
inline constexpr std::size_t kMaxUserMaterialNameBytes = 80;
// The group the user's materials are shown under in the material tree and `zelvin-cli materials`.
inline constexpr std::string_view kUserMaterialGroupName = "用户材料库";

// UserMaterial.txt in the user's data folder (UTF-8): a comment line, then one line per material
// "name<TAB>conductivity<TAB>density<TAB>specific heat<TAB>correction factor", and optionally
// "<TAB>vapour permeability" (written only when there is one). Lines that do not read are
// skipped and counted in a `damaged` status, rows with a figure outside its bound skipped and
// named in it; the rest is used.
DataFileStatus ReadUserMaterials(std::istream& in, std::vector<UserMaterial>& materials,
                                 std::string_view fileLabel = "UserMaterial.txt");
// A missing file is an empty library (status ok).
DataFileStatus LoadUserMaterials(const std::string& path, std::vector<UserMaterial>& materials);
std::string FormatUserMaterials(const std::vector<UserMaterial>& materials);

// Why `material` cannot enter the user library (UTF-8 message), or an empty string when it can.
std::string UserMaterialProblem(const UserMaterial& material);
// The first of its figures outside its bound (engine/InputBounds.h; a factor or μ of 0 is
// none), as OutsideBound words it; empty when all hold. A row of the file with one is left out
// and named.
std::string UserMaterialOutsideBounds(const UserMaterial& material);

// Adds `material` to the library file at `path` (a material of the same name is replaced, so
// that saving again updates it) and writes the file atomically. A refused material, a file with
// lines that do not read (they may be the user's work) or a file that cannot be written leave
// the file as it was; `materials` then holds what could be read of it.
// On success `materials` is the new library.
DataFileStatus AddUserMaterial(const std::string& path, const UserMaterial& material,
                               std::vector<UserMaterial>& materials);

} // namespace zelvin
