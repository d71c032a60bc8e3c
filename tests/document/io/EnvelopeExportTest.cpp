#include "document/io/EnvelopeExport.h"

#include "../DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "document/DesignInputs.h"
#include "document/ProcessState.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace zelvin {
namespace {

const std::string kBin = std::string(ZELVIN_BIN_DIR) + "/";

struct Opened {
    explicit Opened(const std::string& path) : doc(state) {
        state.SetDataDirectory(kBin);
        EXPECT_TRUE(doc.OnOpenDocument(path).ok);
    }
    ScopedMessageRecorder quiet;
    ProcessState state;
    CZelvinDoc doc;
};

// An IDF read back: each object its class and fields, comments dropped.
std::vector<std::vector<std::string>> IdfObjects(const std::string& text) {
    std::string plain;
    bool comment = false;
    for (char ch : text) {
        if (ch == '!')
            comment = true;
        else if (ch == '\n')
            comment = false;
        if (!comment && ch != '!')
            plain += ch;
    }
    std::vector<std::vector<std::string>> objects;
    std::size_t start = 0;
    for (std::size_t end; (end = plain.find(';', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> fields;
        const std::string body = plain.substr(start, end - start);
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = body.find(',', from);
            std::string f = body.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            const std::size_t a = f.find_first_not_of(" \n\r\t"), b = f.find_last_not_of(" \n\r\t");
            fields.push_back(a == std::string::npos ? std::string() : f.substr(a, b - a + 1));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        objects.push_back(std::move(fields));
    }
    return objects;
}

struct Exported {
    Project project;
    std::vector<ExportConstruction> constructions;
    Opened wall{std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld"};
    Opened roof{std::string(ZELVIN_SOURCE_DIR) + "/data/samples/insulated-roof.zld"};

    Exported() {
        project.name = "某住宅楼";
        project.city = "北京";
        const std::pair<std::string, Opened*> parts[] = {{"外墙, 南;东", &wall}, {"屋面", &roof}};
        for (const auto& [name, opened] : parts) {
            ProjectConstruction c;
            c.name = name;
            c.kind = name == "屋面" ? ConstructionKind::Roof : ConstructionKind::Wall;
            ExportConstruction e;
            std::string error;
            EXPECT_TRUE(ExportLayersOf(opened->doc.field(), opened->doc.companion(), c, e, error)) << error;
            constructions.push_back(std::move(e));
        }
    }
};

TEST(EnvelopeExport, TheIdfReadsBackFieldByFieldOutsideLayerFirst) {
    Exported x;
    const auto objects = IdfObjects(EnergyPlusText(x.project, x.constructions));
    std::map<std::string, std::vector<std::string>> materials;
    std::vector<std::vector<std::string>> constructions;
    for (const auto& o : objects) {
        ASSERT_FALSE(o.empty());
        if (o[0] == "Material") {
            ASSERT_EQ(o.size(), 10u);
            EXPECT_TRUE(materials.emplace(o[1], o).second) << "material names are unique: " << o[1];
        } else if (o[0] == "Construction") {
            constructions.push_back(o);
        } else {
            ADD_FAILURE() << "unexpected object " << o[0];
        }
    }
    ASSERT_EQ(constructions.size(), 2u);
    EXPECT_EQ(constructions[0][1], "外墙_ 南_东") << "separators are made safe";
    for (std::size_t c = 0; c < 2; ++c) {
        const Opened& opened = c == 0 ? x.wall : x.roof;
        const DesignSection section = MakeDesignSection(opened.doc.field(), opened.doc.companion());
        const std::vector<int> fromRoom = section.SlotsFromRoom();
        const std::vector<std::string>& fields = constructions[c];
        ASSERT_EQ(fields.size(), fromRoom.size() + 2);
        for (std::size_t k = 0; k < fromRoom.size(); ++k) {
            // Outside layer first: the last layer from the room.
            const DesignLayer& layer = section.at(fromRoom[fromRoom.size() - 1 - k]);
            const auto m = materials.find(fields[k + 2]);
            ASSERT_NE(m, materials.end()) << fields[k + 2];
            const std::vector<std::string>& f = m->second;
            EXPECT_EQ(f[2], "MediumRough");
            EXPECT_NEAR(std::stod(f[3]), layer.thickness, 1e-6 * layer.thickness);
            EXPECT_NEAR(std::stod(f[4]), layer.conductivity, 1e-5 * layer.conductivity);
            EXPECT_NEAR(std::stod(f[5]), layer.density, 1e-5 * layer.density);
            EXPECT_NEAR(std::stod(f[6]), layer.specificHeat * 1000.0, 1e-3 * layer.specificHeat);
            EXPECT_EQ(f[7], "0.9");
        }
    }
}

TEST(EnvelopeExport, NamesAreSafeShortAndCutAtACharacter) {
    EXPECT_EQ(EnergyPlusName(" a,b;c!d\ne "), "a_b_c_d_e");
    EXPECT_EQ(EnergyPlusName("   "), "unnamed");
    std::string longName;
    for (int i = 0; i < 60; ++i)
        longName += "墙";
    const std::string cut = EnergyPlusName(longName);
    EXPECT_LE(cut.size(), 100u);
    EXPECT_EQ(cut.size() % 3, 0u) << "a character is never split";
}

// xmllint's answer to an XPath expression on the file.
std::string XPath(const std::string& file, const std::string& expression) {
    const std::string command = "xmllint --xpath \"" + expression + "\" " + file + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        pclose(p);
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

TEST(EnvelopeExport, TheGbXmlIsWellFormedAndEveryReferenceResolves) {
    if (std::system("xmllint --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    Exported x;
    x.project.name = "A & B <楼>";
    testing::ScratchFolder scratch;
    const std::string file = scratch.file("envelope.xml");
    testing::WriteBytes(file, GbXmlText(x.project, x.constructions));
    ASSERT_EQ(std::system(("xmllint --noout " + file).c_str()), 0);
    const std::string ns = "*[local-name()='";
    EXPECT_EQ(XPath(file, "count(//" + ns + "Construction'])"), "2");
    EXPECT_EQ(XPath(file, "string(//" + ns + "Campus']/" + ns + "Name'])"), "A & B <楼>");
    std::size_t layers = 0;
    for (const ExportConstruction& c : x.constructions)
        layers += c.layers.size();
    EXPECT_EQ(XPath(file, "count(//" + ns + "Material'])"), std::to_string(layers));
    // Every LayerId names a Layer, every MaterialId a Material.
    EXPECT_EQ(XPath(file, "count(//" + ns + "LayerId'][not(@layerIdRef = //" + ns + "Layer']/@id)])"), "0");
    EXPECT_EQ(
        XPath(file, "count(//" + ns + "MaterialId'][not(@materialIdRef = //" + ns + "Material']/@id)])"),
        "0");
    EXPECT_EQ(XPath(file, "count(//" + ns + "MaterialId'])"), std::to_string(layers));
    const double u = std::stod(XPath(file, "string(//" + ns + "Construction'][1]/" + ns + "U-value'])"));
    EXPECT_NEAR(u, x.constructions[0].K, 1e-5 * u);
}

} // namespace
} // namespace zelvin
