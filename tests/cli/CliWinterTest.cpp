// The winter checks from the command line: their figures, their --json keys and their refusals.
#include "CliTestSupport.h"

#include <set>

namespace zelvin::clitest {
namespace {

using nlohmann::json;

std::string MakeDocument(const Scratch& scratch, const std::string& name,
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

TEST(CliWinter, HarbinBrickWallFailsWithItsFigures) {
    Scratch scratch;
    const std::string file = MakeDocument(scratch, "brick.zld", {"重砂浆粘土砖砌体,240,10,0.81,1800,1.05"});
    const Result text = Cli({"winter", file, "--city", "哈尔滨"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* part :
         {"te = -24.2 ℃", "R0 = 0.446", "θi = ti − (ti − te)·Ri/R0 = 7.60 ℃", "Δt = 10.40 K，限值 3.00 K",
          "Rmin = 1.397", "内表面结露！", "不满足规范要求!!!"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;

    const json j = ParseJson(Cli({"winter", file, "--city", "哈尔滨", "--json"}));
    for (const char* key : {"outdoorTemperature", "R0", "K", "innerSurfaceTemperature", "deltaT", "limit",
                            "minimumR0", "requiredR0", "epsilon1", "dewPoint"})
        EXPECT_TRUE(j[key].is_number()) << key;
    EXPECT_TRUE(j["surfaceCondensation"].get<bool>());
    EXPECT_FALSE(j["passed"].get<bool>());
    EXPECT_NEAR(j["R0"].get<double>(), 0.446, 5e-4);
    EXPECT_NEAR(j["minimumR0"].get<double>(), (18 + 24.2) * 0.11 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(j["epsilon1"].get<double>(), 1.0);
}

TEST(CliWinter, OptionsOverrideTheConditions) {
    Scratch scratch;
    const std::string file = MakeDocument(scratch, "eps.zld",
                                          {"水泥砂浆,20,4,0.93,1800,1.05", "钢筋混凝土,200,20,1.74,2500,0.92",
                                           "聚苯乙烯泡沫塑料,100,10,0.039,20,1.38"});
    const json comfort = ParseJson(Cli({"winter", file, "--city", "北京", "--json"}));
    EXPECT_DOUBLE_EQ(comfort["outdoorTemperature"].get<double>(), -7.6);
    EXPECT_TRUE(comfort["passed"].get<bool>());
    EXPECT_FALSE(comfort["surfaceCondensation"].get<bool>());

    const json dew = ParseJson(Cli({"winter", file, "--city", "北京", "--ti", "20", "--rh", "80", "--te",
                                    "-20", "--target", "dew", "--json"}));
    EXPECT_DOUBLE_EQ(dew["outdoorTemperature"].get<double>(), -20);
    EXPECT_NEAR(dew["limit"].get<double>(), 20 - dew["dewPoint"].get<double>(), 1e-12);
    EXPECT_NEAR(dew["dewPoint"].get<double>(), 16.4, 0.1);
}

TEST(CliCondensation, InterfacesOfAWallWhoseLayersAllHaveAPermeability) {
    Scratch scratch;
    const std::string file =
        MakeDocument(scratch, "aac.zld",
                     {"石灰砂浆,20,4,0.81,1600,1.05", "加气混凝土500,200,20,0.19,500,1.05",
                      "水泥砂浆,20,4,0.93,1800,1.05"});
    const Result r = Cli({"condensation", file, "--city", "哈尔滨", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = ParseJson(r);
    ASSERT_EQ(j["interfaces"].size(), 4u);
    const double positions[] = {0, 20, 220, 240};
    for (std::size_t k = 0; k < 4; ++k) {
        const json& p = j["interfaces"][k];
        EXPECT_NEAR(p["position"].get<double>(), positions[k], 1e-6);
        EXPECT_TRUE(p["temperature"].is_number());
        EXPECT_TRUE(p["saturationPressure"].is_number());
        EXPECT_TRUE(p["vapourPressure"].is_number());
    }
    // Temperatures fall from the room outward; the outer surface carries the outdoor pressure.
    EXPECT_GT(j["interfaces"][0]["temperature"].get<double>(),
              j["interfaces"][3]["temperature"].get<double>());
    EXPECT_DOUBLE_EQ(j["interfaces"][3]["vapourPressure"].get<double>(),
                     j["outdoorVapourPressure"].get<double>());
    EXPECT_TRUE(j["condensation"].is_boolean());
    EXPECT_EQ(j["interface"], 2); // aerated concrete against the outer mortar
    EXPECT_TRUE(j["requiredInnerResistance"].is_number());
    EXPECT_TRUE(j["innerResistance"].is_number());
    EXPECT_TRUE(j["passed"].is_boolean());
}

TEST(CliWinter, TheDocumentsWinterConditionsComeFromItsCompanionFile) {
    Scratch scratch;
    const std::string file = MakeDocument(
        scratch, "eps.zld", {"钢筋混凝土,200,20,1.74,2500,0.92", "聚苯乙烯泡沫塑料,100,10,0.039,20,1.38"});
    WriteFile(scratch.file("eps.zelvin.json"),
              R"({"format": 1, "winter": {"city": "哈尔滨", "indoorTemperature": 20, "target": "dew"},
                  "layers": [{}, {"vapourPermeability": 0.162}]})");
    const json w = ParseJson(Cli({"winter", file, "--json"}));
    EXPECT_EQ(w["city"], "哈尔滨");
    EXPECT_DOUBLE_EQ(w["indoorTemperature"].get<double>(), 20);
    EXPECT_EQ(w["target"], "dew");
    EXPECT_DOUBLE_EQ(w["outdoorTemperature"].get<double>(), -24.2);
    // An option still wins over the stored value.
    EXPECT_DOUBLE_EQ(
        ParseJson(Cli({"winter", file, "--ti", "16", "--json"}))["indoorTemperature"].get<double>(), 16);

    // The EPS layer has its permeability from the companion; the concrete from the table.
    const Result c = Cli({"condensation", file, "--json"});
    ASSERT_EQ(c.exitCode, 0) << c.err;
    const json j = ParseJson(c);
    EXPECT_NEAR(j["H0"].get<double>(), 0.2 / 0.158e-4 + 0.1 / 0.162e-4, 1e-6);
}

TEST(CliWinterRefusals, WhatTheChecksCannotDo) {
    Scratch scratch;
    const std::string eps = MakeDocument(
        scratch, "eps.zld", {"钢筋混凝土,200,20,1.74,2500,0.92", "聚苯乙烯泡沫塑料,100,10,0.039,20,1.38"});
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {{"condensation", eps, "--city", "北京"}, 1, "第 2 层“聚苯乙烯泡沫塑料”"},
        {{"winter", eps, "--city", "火星"}, 1, "火星"},
        {{"condensation", eps, "--city", "广州"}, 1, "没有供暖期"},
        {{"winter", eps}, 1, "没有选定城市"},
        {{"winter", eps, "--city", "北京", "--ti", "warm"}, 2, "--ti"},
        {{"winter", eps, "--city", "北京", "--target", "cosy"}, 2, "--target"},
        {{"winter", eps, "--city", "北京", "--te", "25"}, 1, "te"},
        {{"condensation", eps, "--city", "北京", "--te", "-5"}, 2, "--te"},
    };
    for (const Case& c : cases) {
        const Result r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.says << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

} // namespace
} // namespace zelvin::clitest
