#include "document/io/EnvelopeExport.h"

#include "analysis/WinterRules.h"
#include "document/DesignInputs.h"
#include "document/WinterCheck.h"
#include "document/data/VapourPermeabilityTable.h"
#include "engine/TempField.h"
#include "platform/XmlText.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace zelvin {

namespace {

std::string Number(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

// Cuts UTF-8 text at a character boundary no later than `bytes`.
std::string CutUtf8(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string XmlText(const std::string& text) {
    std::string out;
    for (char ch : text) {
        // Tab and line break stay; any other control character becomes a space.
        if (!AppendXmlChar(out, ch))
            out += ch == '\t' || ch == '\n' ? ch : ' ';
    }
    return out;
}

// Unique among the names given so far: a suffix " 2", " 3", … where needed.
std::string Unique(std::set<std::string>& taken, const std::string& name) {
    std::string candidate = name;
    for (int k = 2; !taken.insert(candidate).second; ++k)
        candidate = EnergyPlusName(CutUtf8(name, 90) + " " + std::to_string(k));
    return candidate;
}

const char* GbXmlBuildingType(BuildingType type) {
    return type == BuildingType::Residential ? "MultiFamily" : "Unknown";
}

} // namespace

bool ExportLayersOf(const TempField& field, const nlohmann::json& companion,
                    const ProjectConstruction& construction, ExportConstruction& out, std::string& error,
                    const FactorZone* zone) {
    // The section as every calculation takes it (λc where the factor is in use), checked as the
    // steady methods check it.
    WinterSection steady;
    VapourPermeabilityTable none;
    if (!BuildWinterSection(field, companion, none, steady, error, zone))
        return false;
    const DesignSection section = MakeDesignSection(field, companion, nullptr, zone);
    out = ExportConstruction{};
    out.name = construction.name;
    out.kind = construction.kind;
    const std::vector<int> fromRoom = section.SlotsFromRoom();
    double R = 0;
    for (auto it = fromRoom.rbegin(); it != fromRoom.rend(); ++it) {
        const DesignLayer& d = section.at(*it);
        ExportLayer l;
        l.name = d.name.empty() ? "layer" : d.name;
        l.thickness = d.thickness;
        l.conductivity = d.conductivity;
        l.density = d.density;
        l.specificHeat = static_cast<double>(d.specificHeat) * 1000.0;
        if (!(l.specificHeat >= 100.0)) {
            error =
                "layer " + l.name + " has a specific heat under 100 J/(kg·K), which EnergyPlus does not take";
            return false;
        }
        R += l.thickness / l.conductivity;
        out.layers.push_back(l);
    }
    out.K = 1.0 / (kWinterInnerResistance + R + kWinterOuterResistance);
    return true;
}

std::string EnergyPlusName(const std::string& name) {
    std::string out;
    for (char ch : name)
        out += (ch == ',' || ch == ';' || ch == '!' || ch == '\n' || ch == '\r' || ch == '\t') ? '_' : ch;
    const std::size_t first = out.find_first_not_of(' ');
    const std::size_t last = out.find_last_not_of(' ');
    out = first == std::string::npos ? std::string("unnamed") : out.substr(first, last - first + 1);
    return CutUtf8(out, 100);
}

std::string EnergyPlusText(const Project& project, const std::vector<ExportConstruction>& constructions) {
    std::string text =
        "! Opaque constructions of " + EnergyPlusName(project.name) + " (" + project.city +
        "), written by Zelvin.\n"
        "! SI units; layers from the outside inward; conductivities with any correction factor.\n"
        "! A fragment without a Version object, to be included in a model.\n\n";
    std::set<std::string> materialNames, constructionNames;
    for (const ExportConstruction& c : constructions) {
        std::vector<std::string> layerNames;
        for (const ExportLayer& l : c.layers) {
            const std::string name = Unique(materialNames, EnergyPlusName(c.name + " " + l.name));
            layerNames.push_back(name);
            text += "Material,\n";
            text += "    " + name + ",  !- Name\n";
            text += "    MediumRough,  !- Roughness\n";
            text += "    " + Number(l.thickness) + ",  !- Thickness {m}\n";
            text += "    " + Number(l.conductivity) + ",  !- Conductivity {W/m-K}\n";
            text += "    " + Number(l.density) + ",  !- Density {kg/m3}\n";
            text += "    " + Number(l.specificHeat) + ",  !- Specific Heat {J/kg-K}\n";
            text += "    0.9,  !- Thermal Absorptance\n";
            text += "    0.7,  !- Solar Absorptance\n";
            text += "    0.7;  !- Visible Absorptance\n\n";
        }
        text += "Construction,\n";
        text += "    " + Unique(constructionNames, EnergyPlusName(c.name)) +
                (layerNames.empty() ? ";" : ",") + "  !- Name\n";
        for (std::size_t i = 0; i < layerNames.size(); ++i) {
            text += "    " + layerNames[i] + (i + 1 == layerNames.size() ? ";" : ",") + "  !- " +
                    (i == 0 ? std::string("Outside Layer") : "Layer " + std::to_string(i + 1)) + "\n";
        }
        text += "\n";
    }
    return text;
}

std::string GbXmlText(const Project& project, const std::vector<ExportConstruction>& constructions) {
    std::string constructionsXml, layersXml, materialsXml;
    for (std::size_t ci = 0; ci < constructions.size(); ++ci) {
        const ExportConstruction& c = constructions[ci];
        const std::string cid = "construction-" + std::to_string(ci + 1);
        const std::string lid = "layer-" + std::to_string(ci + 1);
        constructionsXml += "  <Construction id=\"" + cid + "\">\n";
        constructionsXml += "    <U-value unit=\"WPerSquareMeterK\">" + Number(c.K) + "</U-value>\n";
        constructionsXml += "    <LayerId layerIdRef=\"" + lid + "\"/>\n";
        constructionsXml += "    <Name>" + XmlText(c.name) + "</Name>\n";
        constructionsXml += "    <Description>" + XmlText(KindName(c.kind)) + "</Description>\n";
        constructionsXml += "  </Construction>\n";
        layersXml += "  <Layer id=\"" + lid + "\">\n";
        for (std::size_t li = 0; li < c.layers.size(); ++li) {
            const ExportLayer& l = c.layers[li];
            const std::string mid = "material-" + std::to_string(ci + 1) + "-" + std::to_string(li + 1);
            layersXml += "    <MaterialId materialIdRef=\"" + mid + "\"/>\n";
            materialsXml += "  <Material id=\"" + mid + "\">\n";
            materialsXml += "    <Name>" + XmlText(l.name) + "</Name>\n";
            materialsXml += "    <R-value unit=\"SquareMeterKPerW\">" + Number(l.thickness / l.conductivity) +
                            "</R-value>\n";
            materialsXml += "    <Thickness unit=\"Meters\">" + Number(l.thickness) + "</Thickness>\n";
            materialsXml +=
                "    <Conductivity unit=\"WPerMeterK\">" + Number(l.conductivity) + "</Conductivity>\n";
            materialsXml += "    <Density unit=\"KgPerCubicM\">" + Number(l.density) + "</Density>\n";
            materialsXml +=
                "    <SpecificHeat unit=\"JPerKgK\">" + Number(l.specificHeat) + "</SpecificHeat>\n";
            materialsXml += "  </Material>\n";
        }
        layersXml += "  </Layer>\n";
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<gbXML xmlns=\"http://www.gbxml.org/schema\" version=\"6.01\" temperatureUnit=\"C\" "
           "lengthUnit=\"Meters\" areaUnit=\"SquareMeters\" volumeUnit=\"CubicMeters\" "
           "useSIUnitsForResults=\"true\">\n";
    xml += "  <Campus id=\"campus-1\">\n";
    xml += "    <Name>" + XmlText(project.name) + "</Name>\n";
    xml += "    <Location>\n      <Name>" + XmlText(project.city) + "</Name>\n    </Location>\n";
    xml += "    <Building id=\"building-1\" buildingType=\"" +
           std::string(GbXmlBuildingType(project.building)) + "\">\n";
    xml += "      <Name>" + XmlText(project.name) + "</Name>\n";
    xml += "      <Area>0</Area>\n";
    xml += "    </Building>\n  </Campus>\n";
    xml += constructionsXml + layersXml + materialsXml;
    xml += "</gbXML>\n";
    return xml;
}

} // namespace zelvin
