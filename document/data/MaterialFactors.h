#pragma once
#include "document/data/MaterialLibrary.h"
#include "document/io/DataFileStatus.h"

#include <istream>
#include <string>

namespace zelvin {

// MaterialFactors.txt (UTF-8, made from the material table beside Material.txt): one line
// per material with a correction factor of its conductivity, "name<TAB>factor<TAB>use". The
// factor goes to every library material of that name. Lines that do not read (no tab, a
// factor that is not a number from 1 to 3) are skipped and counted in a `damaged` status;
// the rest is used.
DataFileStatus ReadMaterialFactors(std::istream& in, MaterialLibrary& library,
                                   std::string_view fileLabel = "MaterialFactors.txt");
// A missing or unreadable file is reported as `damaged` (the library has no factors then).
DataFileStatus LoadMaterialFactors(const std::string& path, MaterialLibrary& library);

// The library material named `name` (UTF-8; first of that name), or null.
const MaterialEntry* FindMaterial(const MaterialLibrary& library, std::string_view name);

} // namespace zelvin
