// zelvin-make-samples: writes the sample constructions shipped in data/samples.
//
//   zelvin-make-samples --materials materials.csv --output-dir samples/
//
// Each sample is laid out as the view's create flow lays layers (the first from x = 100 mm,
// each next one against the last, yTop 50, yBottom 550, one division per 5 mm), its edges
// normalised as the layer dialog leaves them, the materials taken from the csv table with
// their heat storage coefficients, and the boundary conditions of a new document.

#include "document/CZelvinDoc.h"
#include "document/io/ZldFormat.h"
#include "engine/LayerEdges.h"
#include "engine/NewLayer.h"
#include "engine/StorageCoefficient.h"
#include "platform/Gbk.h"
#include "tools/CsvTable.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Material {
    float conductivity = 0;
    float density = 0;
    float specificHeat = 0;
};

struct SampleLayer {
    const char* material; // name in the csv table
    int thicknessMm;
    std::uint8_t colour; // recent-material colour 1..7, also the fill pattern
};

struct Sample {
    const char* fileName;
    int sunDirection;
    std::vector<SampleLayer> layers; // from the room outward
};

const std::vector<Sample> kSamples = {
    // A 240 mm brick wall plastered on both sides.
    {"brick-wall.zld", 0, {{"石灰石膏砂浆", 20, 6}, {"重砂浆粘土砖砌体", 240, 3}, {"水泥砂浆", 20, 6}}},
    // A reinforced concrete roof slab insulated with EPS under a cement screed.
    {"insulated-roof.zld",
     4,
     {{"石灰砂浆", 20, 6}, {"钢筋混凝土", 120, 7}, {"聚苯乙烯泡沫塑料", 60, 4}, {"水泥砂浆", 20, 6}}},
    // A light wall: gypsum board, mineral wool, fibreboard sheathing.
    {"light-wall.zld", 0, {{"石膏板", 12, 1}, {"矿棉岩棉玻璃棉板80", 100, 4}, {"纤维板1000", 15, 5}}},
};

int Fail(const std::string& message) {
    std::cerr << "zelvin-make-samples: " << message << "\n";
    return 1;
}

bool ReadMaterials(const std::string& path, std::map<std::string, Material>& out, std::string& error) {
    std::vector<zelvin::tools::CsvRow> rows;
    if (!zelvin::tools::ReadCsv(path, "group", rows, error))
        return false;
    for (const auto& row : rows) {
        double lambda = 0, rho = 0, c = 0;
        if (row.fields.size() < 5 || !zelvin::tools::ParseNumber(row.fields[2], lambda) ||
            !zelvin::tools::ParseNumber(row.fields[3], rho) ||
            !zelvin::tools::ParseNumber(row.fields[4], c)) {
            error = path + ":" + std::to_string(row.line) +
                    ": expected group,name,conductivity,density,specific_heat";
            return false;
        }
        out[row.fields[1]] =
            Material{static_cast<float>(lambda), static_cast<float>(rho), static_cast<float>(c)};
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string materialsPath, outputDir;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--materials")
            materialsPath = argv[i + 1];
        else if (arg == "--output-dir")
            outputDir = argv[i + 1];
        else
            return Fail("unknown option " + arg);
    }
    if (materialsPath.empty() || outputDir.empty())
        return Fail("usage: zelvin-make-samples --materials materials.csv --output-dir folder");

    std::map<std::string, Material> materials;
    std::string error;
    if (!ReadMaterials(materialsPath, materials, error))
        return Fail(error);

    for (const Sample& sample : kSamples) {
        zelvin::ProcessState state;
        zelvin::CZelvinDoc doc(state); // the boundary conditions of a new document
        zelvin::TempField& field = doc.field();
        field.SunDirection = sample.sunDirection;
        float x = 100;
        const int count = static_cast<int>(sample.layers.size());
        for (int i = 0; i < count; ++i) {
            const SampleLayer& layer = sample.layers[static_cast<std::size_t>(i)];
            const auto found = materials.find(layer.material);
            if (found == materials.end())
                return Fail(std::string("material ") + layer.material + " is not in " + materialsPath);
            const Material& m = found->second;
            zelvin::LayerMaterial material;
            material.name = layer.material;
            material.conductivity = m.conductivity;
            material.density = m.density;
            material.specificHeat = m.specificHeat;
            material.storageCoefficient =
                zelvin::StorageCoefficientOf(m.conductivity, m.density, m.specificHeat);
            const float right = x + static_cast<float>(layer.thicknessMm);
            const int divisions = static_cast<int>((right - x) * 0.2f);
            zelvin::Layer record = zelvin::MakeNewLayer(x, right, divisions, material, layer.colour);
            zelvin::NormaliseLayerEdges(record, i == 0, i == count - 1);
            const zelvin::LayerFlags flags{0, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i)};
            if (field.AddLayer(record, flags) == 0)
                return Fail(std::string("cannot add a layer to ") + sample.fileName);
            x = static_cast<float>(static_cast<int>(right)); // the next layer starts at the truncated edge
        }
        const std::string path = outputDir + "/" + sample.fileName;
        if (!zelvin::tools::WriteFileAtomically(path, zelvin::SerializeZld(field), error))
            return Fail(error);
    }
    return 0;
}
