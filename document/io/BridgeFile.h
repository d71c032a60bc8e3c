#pragma once
// The bridge file `*.zelvin-bridge.json` (UTF-8 JSON, "format": 1; keys in docs/bridge.md):
// materials by name (a conductivity, or {"library": true} for a material of the library),
// solids and environments as rectangles in mm, optional probes and flanking 1-D sections.
#include "bridge/BridgeModel.h"
#include "document/io/FileStatus.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zelvin {

struct MaterialLibrary;

inline constexpr int kBridgeFileFormat = 1;
inline constexpr std::size_t kBridgeFileMaxBytes = 8u * 1024u * 1024u;

// A library material by its UTF-8 name: λ and the library's correction factor a (0: none).
struct BridgeLibraryMaterial {
    double conductivity = 0;
    double correctionFactor = 0;
};
using BridgeMaterialLookup = std::function<std::optional<BridgeLibraryMaterial>(const std::string& utf8Name)>;

// The lookup of the shipped library: a material with a correction factor is calculated with
// λc = a·λ, as a layer whose factor is ticked.
BridgeMaterialLookup LibraryMaterialLookup(const MaterialLibrary& library);

// Reads a model from the file's text. `label` names the file in messages. A library material
// needs `lookup`; without one, or when the library has no such name, the file is refused.
// The model is checked (CheckBridgeModel) before it is returned; on failure `model` is untouched.
FileStatus ParseBridgeFile(std::string_view text, const std::string& label,
                           const BridgeMaterialLookup& lookup, BridgeModel& model);
FileStatus ReadBridgeFile(const std::string& path, const BridgeMaterialLookup& lookup, BridgeModel& model);

// The file's text of a model (materials in the order of the model; library materials as
// {"library": true}).
std::string SerializeBridgeModel(const BridgeModel& model);
FileStatus WriteBridgeFile(const std::string& path, const BridgeModel& model);

} // namespace zelvin

namespace zelvin {

// The lookup of the library files (Material.txt with MaterialFactors.txt, then the user's
// UserMaterial.txt), read now; a file that cannot be read gives no materials.
BridgeMaterialLookup LoadBridgeLibraryLookup(const std::string& libraryPath, const std::string& factorsPath,
                                             const std::string& userLibraryPath);

} // namespace zelvin
