// The correction factor of table B.2: the layer's use and the city's zone pick the cell, in the
// run and in the winter check alike.
#include "CliTestSupport.h"
#include "platform/Gbk.h"

namespace zelvin::clitest {
namespace {

std::string MakeSection(const Scratch& scratch, const std::string& name,
                        const std::vector<std::string>& layers) {
    std::vector<std::string> args{"new", scratch.file(name)};
    for (const std::string& l : layers) {
        args.push_back("--layer");
        args.push_back(l);
    }
    const Result made = Cli(args);
    EXPECT_EQ(made.exitCode, 0) << made.err;
    return scratch.file(name);
}

TEST(CliCorrectionFactor, UseAndZonePickTheCell) {
    Scratch scratch;
    struct Case {
        std::vector<std::string> layers; // from the room outward, library materials
        const char* city;
        const char* use; // edit --use of layer `layer`, nullptr: by position
        int layer;       // 1-based, the insulation
        double factor;
        const char* confidence; // nullptr: the library's factor, no table cell
    };
    const Case cases[] = {
        // 岩棉带 as external insulation in 哈尔滨: 1.10, not the library's 1.20.
        {{"钢筋混凝土,200", "岩棉带,100"}, "哈尔滨", nullptr, 2, 1.10, "doubtful"},
        // The same board on the room side: internal insulation.
        {{"岩棉带,100", "钢筋混凝土,200"}, "哈尔滨", nullptr, 1, 1.05, "inferred"},
        // Set by hand, the use wins over the position.
        {{"钢筋混凝土,200", "岩棉带,100"}, "哈尔滨", "internal", 2, 1.05, "inferred"},
        // A render outside the board leaves it external insulation.
        {{"钢筋混凝土,200", "挤塑聚苯板XPS,80", "水泥砂浆,20"}, "广州", nullptr, 2, 1.20, "read"},
        {{"挤塑聚苯板XPS,50", "钢筋混凝土,200"}, "上海", nullptr, 1, 1.05, "read"},
        {{"钢筋混凝土,200", "模塑聚苯板EPS,80"}, "昆明", nullptr, 2, 1.05, "read"},
        // A cell the public text lost keeps the library's factor.
        {{"钢筋混凝土,200", "岩棉带,100"}, "上海", nullptr, 2, 1.20, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = MakeSection(scratch, std::to_string(n++) + ".zld", c.layers);
        if (c.use) {
            const Result edited =
                Cli({"edit", file, "--layer-number", std::to_string(c.layer), "--use", c.use});
            ASSERT_EQ(edited.exitCode, 0) << edited.err;
        }
        const Result run = Cli({"run", file, "--city", c.city, "--json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json j = ParseJson(run);
        const nlohmann::json& layer = j["layers"][c.layer - 1];
        SCOPED_TRACE(file);
        EXPECT_NEAR(layer["correctionFactor"].get<double>(), c.factor, 1e-6);
        EXPECT_NEAR(layer["calculationConductivity"].get<double>(),
                    c.factor * layer["conductivity"].get<double>(), 1e-6);
        if (c.confidence) {
            EXPECT_EQ(layer["correctionFactorConfidence"], c.confidence);
            EXPECT_NE(layer["correctionFactorSource"].get<std::string>().find("表B.2"), std::string::npos);
        } else {
            EXPECT_FALSE(layer.contains("correctionFactorSource"));
        }
        // The winter check takes the same section: the same resistance of the layers.
        double layersR = 0;
        for (const nlohmann::json& l : j["layers"])
            layersR += l["R"].get<double>();
        const nlohmann::json w = ParseJson(Cli({"winter", file, "--city", c.city, "--json"}));
        EXPECT_NEAR(w["R"].get<double>(), layersR, 1e-5) << w.dump();
    }
}

TEST(CliCorrectionFactor, EditUseRefusesAnUnknownUse) {
    Scratch scratch;
    const std::string file = MakeSection(scratch, "a.zld", {"钢筋混凝土,200", "岩棉带,100"});
    const Result bad = Cli({"edit", file, "--layer-number", "2", "--use", "roof"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE((bad.out + bad.err).find("external"), std::string::npos) << bad.out << bad.err;
    // Cleared again, the position decides.
    ASSERT_EQ(Cli({"edit", file, "--layer-number", "2", "--use", "internal"}).exitCode, 0);
    ASSERT_EQ(Cli({"edit", file, "--layer-number", "2", "--use", ""}).exitCode, 0);
    const nlohmann::json j = ParseJson(Cli({"run", file, "--city", "哈尔滨", "--json"}));
    EXPECT_NEAR(j["layers"][1]["correctionFactor"].get<double>(), 1.10, 1e-6);
}

// The factor the outputs use is the design section's, with its source: the text report names
// it, and the energy-model export takes the zone's cell as the project check does.
TEST(CliCorrectionFactor, TheReportNamesTheSourceAndTheExportTakesTheZonesCell) {
    Scratch scratch;
    const std::string wall = MakeSection(scratch, "wall.zld", {"钢筋混凝土,200", "岩棉带,100"});
    const Result run = Cli({"run", wall, "--city", "哈尔滨", "--report", scratch.file("wall.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string report = GbkToUtf8(ReadFile(scratch.file("wall.txt")));
    EXPECT_NE(report.find("第2层导热系数修正系数 a= 1.10  来源：表B.2"), std::string::npos) << report;
    EXPECT_NE(report.find("可信度："), std::string::npos);

    const std::string project = scratch.file("p.zelvin-project");
    ASSERT_EQ(
        Cli({"project", "new", project, "--name", "楼", "--city", "哈尔滨", "--building", "residential"})
            .exitCode,
        0);
    ASSERT_EQ(Cli({"project", "add", project, wall, "--name", "外墙", "--kind", "wall"}).exitCode, 0);
    const Result exported = Cli({"project", "export", project, "--idf", scratch.file("p.idf")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string idf = ReadFile(scratch.file("p.idf"));
    // 岩棉带 λ 0.048 outside the concrete in 严寒: a 1.10 (the library's 1.20 would give 0.0576).
    EXPECT_NE(idf.find("0.0528,  !- Conductivity"), std::string::npos) << idf;
}

} // namespace
} // namespace zelvin::clitest
