#pragma once
// A project's constructions for the whole-building energy tools next door: EnergyPlus input
// (Material and Construction objects, SI units) and gbXML (Construction, Layer, Material).
#include "document/Project.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace zelvin {

struct FactorZone;
class TempField;

struct ExportLayer {
    std::string name;        // the material's name (UTF-8)
    double thickness = 0;    // m
    double conductivity = 0; // W/(m·K), λc where the layer's correction is ticked
    double density = 0;      // kg/m3
    double specificHeat = 0; // J/(kg·K)
};

struct ExportConstruction {
    std::string name;
    ConstructionKind kind = ConstructionKind::Wall;
    std::vector<ExportLayer> layers; // from the outside inward, as both formats list them
    double K = 0;                    // with the winter surface resistances
};

// The layers of a section, from the outside inward, with λc as the design section takes it:
// with `zone` (the project city's), a factor that came with a material of table B.2 is the
// table's cell for the layer's use and the zone, as in the project's checks. Refused (message)
// for a section the steady methods cannot take, or one the formats cannot hold (a specific heat
// under 100 J/(kg·K)).
bool ExportLayersOf(const TempField& field, const nlohmann::json& companion,
                    const ProjectConstruction& construction, ExportConstruction& out, std::string& error,
                    const FactorZone* zone = nullptr);

// A name EnergyPlus reads as one field: no comma, semicolon, exclamation mark or line break,
// at most 100 bytes (cut at a character).
std::string EnergyPlusName(const std::string& name);

// The objects as an IDF fragment (no Version object: it goes into a model that has one).
std::string EnergyPlusText(const Project& project, const std::vector<ExportConstruction>& constructions);
// A gbXML document holding the campus, the constructions, their layers and materials.
std::string GbXmlText(const Project& project, const std::vector<ExportConstruction>& constructions);

} // namespace zelvin
