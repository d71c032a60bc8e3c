#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace zelvin {

// A layer's material name in full. The .zld record keeps 49 bytes and a layer made from a
// recent material 30; a longer name typed or picked in the material dialog is kept in the
// companion file's "layers" entry under "materialName" (UTF-8).

// The whole name of live layer `liveLayer`: the companion's when it continues the record's
// name (`recordName`, UTF-8), else the record's own.
std::string LayerFullName(const nlohmann::json& companion, int liveLayer, const std::string& recordName);
// Keeps `fullName` for the layer; an empty one removes the key.
void WriteLayerFullName(nlohmann::json& companion, int liveLayer, const std::string& fullName);

} // namespace zelvin
