// zelvin-cli materials, and new with layers named from the library.
#include "CliTestSupport.h"

#include <filesystem>

namespace zelvin::clitest {
namespace {

using nlohmann::json;

// A data folder with the shipped library and a user library of one material.
class MaterialsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Material.txt", "MaterialFactors.txt", "RecentM.txt", "Solar.bin"})
            std::filesystem::copy_file(std::string(ZELVIN_BIN_DIR "/") + name, scratch.file(name));
        WriteFile(scratch.file("UserMaterial.txt"), "# mine\n我的墙板\t0.25\t900\t1.05\t1.2\n");
    }
    Result Run(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back(scratch.path());
        return Cli(args);
    }
    Scratch scratch;
};

TEST_F(MaterialsFolder, ListsTheGroupsWithFactorsAndTheUserGroupLast) {
    const Result r = Run({"materials", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = ParseJson(r);
    ASSERT_GT(j["groups"].size(), 5u);
    EXPECT_EQ(j["groups"][0]["name"], "混凝土");
    const json& user = j["groups"].back();
    EXPECT_EQ(user["name"], "用户材料库");
    EXPECT_TRUE(user["user"].get<bool>());
    EXPECT_EQ(user["materials"][0]["name"], "我的墙板");
    EXPECT_EQ(user["materials"][0]["correctionFactor"], 1.2);
    bool sawXps = false;
    for (const json& g : j["groups"])
        for (const json& m : g["materials"])
            if (m["name"] == "挤塑聚苯板XPS") {
                sawXps = true;
                EXPECT_EQ(m["conductivity"], 0.03);
                EXPECT_EQ(m["correctionFactor"], 1.1);
                EXPECT_EQ(m["correctedConductivity"], 0.033);
                EXPECT_NE(m["correctionUse"].get<std::string>().find("室外"), std::string::npos);
            }
    EXPECT_TRUE(sawXps);
}

TEST_F(MaterialsFolder, SearchKeepsMatchingNamesAndWholeMatchingGroups) {
    const Result xps = Run({"materials", "--search", "xps"});
    ASSERT_EQ(xps.exitCode, 0) << xps.err;
    EXPECT_NE(xps.out.find("挤塑聚苯板XPS  lambda 0.03"), std::string::npos) << xps.out;
    EXPECT_EQ(xps.out.find("水泥砂浆"), std::string::npos);
    const json group = ParseJson(Run({"materials", "--search", "用户", "--json"}));
    ASSERT_EQ(group["groups"].size(), 1u);
    EXPECT_EQ(group["groups"][0]["materials"].size(), 1u);
    const Result none = Run({"materials", "--search", "不存在的材料"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_NE(none.out.find("No material matches"), std::string::npos);
    std::filesystem::remove(scratch.file("Material.txt"));
    EXPECT_EQ(Run({"materials"}).exitCode, 1);
}

TEST_F(MaterialsFolder, NewTakesLambdaRhoCAndTheFactorFromTheLibrary) {
    const std::string out = scratch.file("wall.zld");
    const Result r = Run({"new", out, "--layer", "重砂浆粘土砖砌体,240", "--layer", "挤塑聚苯板XPS,60",
                          "--layer", "我的墙板,12", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = ParseJson(r);
    const json& brick = j["layers"][0];
    EXPECT_EQ(brick["divisions"], 48) << "one division per 5 mm";
    EXPECT_EQ(brick["conductivity"], 0.81);
    EXPECT_EQ(brick["density"], 1800.0);
    EXPECT_EQ(brick["specificHeat"], 1.05);
    const json& xps = j["layers"][1];
    EXPECT_EQ(xps["conductivity"], 0.03) << "the layer keeps lambda as entered";
    EXPECT_EQ(xps["calculationConductivity"], 0.033);
    EXPECT_NEAR(xps["R"].get<double>(), 0.06 / 0.033, 1e-5);
    EXPECT_EQ(j["layers"][2]["divisions"], 2);
    // The factor is kept in the companion file, and a later command reads it from there.
    const json companion = json::parse(ReadFile(scratch.file("wall.zelvin.json")));
    EXPECT_EQ(companion["layers"][1]["correctionFactor"], 1.1);
    EXPECT_EQ(companion["layers"][1]["useCorrection"], true);
    const json shown = ParseJson(Run({"show", out, "--json"}));
    EXPECT_EQ(shown["K"], j["K"]);
    EXPECT_EQ(shown["layers"][1]["calculationConductivity"], 0.033);
}

} // namespace
} // namespace zelvin::clitest
