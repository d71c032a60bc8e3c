#pragma once
#include "document/ProcessState.h"
#include "document/data/MaterialLibrary.h"
#include "document/io/DataFileStatus.h"

#include <array>
#include <istream>
#include <string>
#include <string_view>

namespace zelvin {

// The seven recently used materials, entries 1..7 (entry 0 unused), as in ProcessState.
using RecentMaterialTable = std::array<RecentMaterial, 8>;

// The two-line messages shown when a data file is missing (the program then ends with code 1).
inline constexpr std::string_view kMissingMaterialLibraryMessage =
    "当前目录下找不到文件 <Material.txt> 程序将中止!\n"
    "下次运行之前请将 Material.txt 拷贝到 Zelvin.exe所在目录下";
inline constexpr std::string_view kMissingRecentListMessage =
    "当前目录下找不到文件 <RecentM.txt> 程序将中止!\n"
    "下次运行之前请将 RecentM.txt 拷贝到 Zelvin.exe所在目录下";

// The text that ends every RecentM.txt, after the seventh row and without a line break.
inline constexpr std::string_view kRecentListTrailer = "Name Lamda Density SpecificHeat";

// Material.txt: the group count, then per group its name, its material count and that many
// materials (name, conductivity, density, specific heat), all white-space separated tokens.
// Fills `library` with what fits its capacity (101 groups, 1001 materials, 31-byte names);
// the counts always describe complete entries only. `fileLabel` names the file in messages.
DataFileStatus ReadMaterialLibrary(std::istream& in, MaterialLibrary& library,
                                   std::string_view fileLabel = "Material.txt");
// Opens the file; a file that cannot be opened gives `missing` with
// kMissingMaterialLibraryMessage and leaves `library` unchanged.
DataFileStatus LoadMaterialLibrary(const std::string& materialLibraryPath, MaterialLibrary& library);

// RecentM.txt: seven rows (blue, green, red, yellow, orange, grey, brown), each name,
// conductivity, density, specific heat; only the first 28 tokens are read. Fills entries 1..7
// and computes their storage coefficients; missing rows stay empty (empty name, all 0). A row
// with a figure outside its bound (engine/InputBounds.h) is left out, empty, and named by its
// line and name in the message; `rowsLeftOut`, when given, counts them.
DataFileStatus ReadRecentMaterials(std::istream& in, RecentMaterialTable& recent,
                                   std::string_view fileLabel = "RecentM.txt", int* rowsLeftOut = nullptr);
// Opens the file; a file that cannot be opened gives `missing` with kMissingRecentListMessage
// and leaves `recent` unchanged.
DataFileStatus LoadRecentMaterials(const std::string& recentListPath, RecentMaterialTable& recent,
                                   int* rowsLeftOut = nullptr);

// The bytes of RecentM.txt for entries 1..7: rows "%s %f %f %f \n", then kRecentListTrailer.
// A name cannot carry white space in this file: each blank (or other white-space byte) is
// written as "_", and an empty name as a single "_".
std::string FormatRecentMaterials(const RecentMaterialTable& recent);
// Writes the file atomically (temporary file in the same folder, flushed, renamed over the
// old one). On failure the old file is unchanged and the status (`notWritten`) says
// "无法打开<path>" and why.
DataFileStatus WriteRecentMaterials(const std::string& recentListPath, const RecentMaterialTable& recent);

} // namespace zelvin
