#include "cli/MaterialCatalogue.h"

#include "document/data/MaterialFactors.h"
#include "document/io/MaterialFiles.h"

#include <algorithm>

namespace zelvin {

MaterialCatalogue LoadMaterialCatalogue(const CliContext& context) {
    MaterialCatalogue c;
    const DataFileStatus library = LoadMaterialLibrary(context.dataDirectory + "Material.txt", *c.library);
    if (library.missing()) {
        c.refusal =
            "zelvin-cli: cannot read the material library " + context.dataDirectory + "Material.txt\n";
        return c;
    }
    auto note = [&](const DataFileStatus& s) {
        if (!s.ok() && !s.message.empty())
            c.notes += s.message + "\n";
    };
    note(library);
    note(LoadMaterialFactors(context.dataDirectory + "MaterialFactors.txt", *c.library));
    note(LoadUserMaterials(context.userDataDirectory + "UserMaterial.txt", c.user));
    return c;
}

std::optional<MaterialCatalogue::Found> MaterialCatalogue::Find(const std::string& utf8Name) const {
    int next = 0;
    const int materials = std::clamp(library->totalMaterials, 0, MaterialLibrary::kMaxMaterials);
    for (int g = 0; g < std::clamp(library->groupCount, 0, MaterialLibrary::kMaxGroups); ++g) {
        const MaterialGroup& group = library->groups[static_cast<std::size_t>(g)];
        const int count = std::clamp(group.count, 0, materials - next);
        for (int k = 0; k < count; ++k, ++next) {
            const MaterialEntry& e = library->materials[static_cast<std::size_t>(next)];
            if (e.name != utf8Name)
                continue;
            Found f;
            f.group = group.name;
            f.material = {utf8Name, e.conductivity, e.density, e.specificHeat, e.correctionFactor};
            f.correctionUse = e.correctionUse;
            return f;
        }
    }
    for (const UserMaterial& m : user)
        if (m.name == utf8Name)
            return Found{std::string(kUserMaterialGroupName), m, {}};
    return std::nullopt;
}

} // namespace zelvin
