#pragma once
#include "cli/Commands.h"
#include "document/data/MaterialLibrary.h"
#include "document/data/UserMaterials.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

// The shipped library (Material.txt with its correction factors) and the user's own materials,
// as `materials` lists them and `new --layer NAME,THICKNESS` looks them up.
struct MaterialCatalogue {
    std::unique_ptr<MaterialLibrary> library = std::make_unique<MaterialLibrary>();
    std::vector<UserMaterial> user;
    std::string refusal; // set when the library cannot be read at all
    std::string notes;   // what was damaged and left out (UTF-8 lines), else empty

    // One material by its UTF-8 name: the library first, then the user's.
    struct Found {
        std::string group; // UTF-8
        UserMaterial material;
        std::string correctionUse; // UTF-8
    };
    std::optional<Found> Find(const std::string& utf8Name) const;
};

MaterialCatalogue LoadMaterialCatalogue(const CliContext& context);

} // namespace zelvin
