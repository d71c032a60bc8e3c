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

// Slots a file marks deleted (one flagged 1, one 2, each drawn over a live layer) are no part
// of any figure: the run computes the three live layers, the winter check's R0 is theirs.
TEST(CliWinter, SlotsMarkedDeletedAreNotComputed) {
    Scratch scratch;
    const std::string fixtures = ZELVIN_SOURCE_DIR "/tests/document/fixtures/";
    const std::string file = scratch.file("wall.zld");
    std::filesystem::copy_file(fixtures + "deleted-slots.zld", file);
    std::filesystem::copy_file(fixtures + "deleted-slot.zelvin.json", scratch.file("wall.zelvin.json"));
    const Result run = Cli({"run", file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("重叠"), std::string::npos) << run.err;
    const json j = ParseJson(Cli({"winter", file, "--city", "哈尔滨", "--json"}));
    EXPECT_NEAR(j["R0"].get<double>(), 0.11 + 0.020 / 0.76 + 0.240 / 0.81 + 0.020 / 0.93 + 0.04, 1e-4);
}

TEST(CliWinter, HarbinBrickWallFailsWithItsFigures) {
    Scratch scratch;
    const std::string file = MakeDocument(scratch, "brick.zld", {"重砂浆粘土砖砌体,240,10,0.81,1800,1.05"});
    const Result text = Cli({"winter", file, "--city", "哈尔滨"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* part :
         {"te = -28.4 ℃（Ⅲ型", "tw = -22.7 ℃，te,min = -30.9 ℃，CBED 站点 50953 哈尔滨", "R0 = 0.446",
          "θi = ti − (ti − te)·Ri/R0 = 6.55 ℃", "Δt = 11.45 K，限值 3.00 K", "Rmin = 1.553", "内表面结露！",
          "严寒B区（1B）", "供暖室外计算温度（GB 50736-2012）-24.2 ℃", "不满足规范要求!!!"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;

    const json j = ParseJson(Cli({"winter", file, "--city", "哈尔滨", "--json"}));
    for (const char* key : {"outdoorTemperature", "R0", "K", "innerSurfaceTemperature", "deltaT", "limit",
                            "minimumR0", "requiredR0", "epsilon1", "dewPoint"})
        EXPECT_TRUE(j[key].is_number()) << key;
    EXPECT_TRUE(j["surfaceCondensation"].get<bool>());
    EXPECT_FALSE(j["passed"].get<bool>());
    EXPECT_NEAR(j["R0"].get<double>(), 0.446, 5e-4);
    // D 3.13: te of type III from the station's pair, 0.3 tw + 0.7 te,min.
    EXPECT_EQ(j["outdoorTemperatureType"], "Ⅲ");
    EXPECT_EQ(j["zone"], "1B");
    EXPECT_DOUBLE_EQ(j["heatingDesignTemperature"].get<double>(), -22.7);
    EXPECT_DOUBLE_EQ(j["lowestDailyMean"].get<double>(), -30.9);
    EXPECT_DOUBLE_EQ(j["innerSurfaceResistance"].get<double>(), 0.11);
    EXPECT_DOUBLE_EQ(j["outerSurfaceResistance"].get<double>(), 0.04);
    EXPECT_NEAR(j["outdoorTemperature"].get<double>(), 0.3 * -22.7 + 0.7 * -30.9, 1e-12);
    EXPECT_NEAR(j["minimumR0"].get<double>(), (18 - (0.3 * -22.7 + 0.7 * -30.9)) * 0.11 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(j["epsilon1"].get<double>(), 1.0);
}

TEST(CliWinter, OptionsOverrideTheConditions) {
    Scratch scratch;
    const std::string file = MakeDocument(scratch, "eps.zld",
                                          {"水泥砂浆,20,4,0.93,1800,1.05", "钢筋混凝土,200,20,1.74,2500,0.92",
                                           "聚苯乙烯泡沫塑料,100,10,0.039,20,1.38"});
    const json comfort = ParseJson(Cli({"winter", file, "--city", "北京", "--json"}));
    EXPECT_EQ(comfort["outdoorTemperatureType"], "Ⅲ");
    EXPECT_NEAR(comfort["outdoorTemperature"].get<double>(), 0.3 * -6.3 + 0.7 * -14.3, 1e-12);
    EXPECT_TRUE(comfort["passed"].get<bool>());
    EXPECT_FALSE(comfort["surfaceCondensation"].get<bool>());

    const json dew = ParseJson(Cli({"winter", file, "--city", "北京", "--ti", "20", "--rh", "80", "--te",
                                    "-20", "--target", "dew", "--json"}));
    EXPECT_DOUBLE_EQ(dew["outdoorTemperature"].get<double>(), -20);
    EXPECT_EQ(dew["outdoorTemperatureType"], "typed");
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
    EXPECT_NEAR(w["outdoorTemperature"].get<double>(), 0.3 * -22.7 + 0.7 * -30.9, 1e-12);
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
    // The shipped table has no μ for XPS.
    const std::string eps = MakeDocument(
        scratch, "eps.zld", {"钢筋混凝土,200,20,1.74,2500,0.92", "挤塑聚苯板XPS,100,10,0.030,35,1.38"});
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {{"condensation", eps, "--city", "北京"}, 1, "第 2 层“挤塑聚苯板XPS”"},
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

namespace zelvin::clitest {
namespace {

// 拉萨 lies at 3649 m: table B.4.2 gives Ri 0.13 and Re 0.06, which fail a wall that passes with
// the sea-level 0.11 and 0.04 (both with te -5.2, the HVAC code's tw of 拉萨).
TEST(CliWinterRules, SurfaceResistancesFollowTheAltitudeAndTheKind) {
    Scratch scratch;
    const std::string file =
        MakeDocument(scratch, "lhasa.zld",
                     {"石灰砂浆,20,4,0.81,1600,1.05", "重砂浆粘土砖砌体,240,10,0.81,1800,1.05",
                      "聚苯乙烯泡沫塑料,16,4,0.042,30,1.38", "水泥砂浆,20,4,0.93,1800,1.05"});
    struct Case {
        const char* city;
        const char* kind;
        double ri, re;
        bool passed;
    };
    const Case cases[] = {
        {"北京", "wall", 0.11, 0.04, true},
        {"拉萨", "wall", 0.13, 0.06, false},
        {"北京", "floor-unheated", 0.11, 0.08, true},
        {"拉萨", "floor-unheated", 0.13, 0.09, true},
    };
    for (const Case& c : cases) {
        const Result r = Cli({"winter", file, "--city", c.city, "--te", "-5.2", "--kind", c.kind, "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json j = ParseJson(r);
        EXPECT_DOUBLE_EQ(j["innerSurfaceResistance"].get<double>(), c.ri) << c.city << c.kind;
        EXPECT_DOUBLE_EQ(j["outerSurfaceResistance"].get<double>(), c.re) << c.city << c.kind;
        EXPECT_EQ(j["passed"].get<bool>(), c.passed) << c.city << c.kind;
        EXPECT_EQ(j["kind"], c.kind);
    }
    const Result lhasa = Cli({"winter", file, "--city", "拉萨", "--te", "-5.2"});
    EXPECT_NE(lhasa.out.find("Δt = 3.30 K"), std::string::npos) << lhasa.out;
    EXPECT_NE(lhasa.out.find("表B.4.2（海拔 3501~4000 m）"), std::string::npos) << lhasa.out;

    const Result bad = Cli({"winter", file, "--city", "拉萨", "--kind", "ceiling"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("wall|roof|floor-open|floor-unheated|wall-unheated"), std::string::npos)
        << bad.err;
}

// A ceiling with ribs deeper than 0.3 of their spacing takes table B.4.1's Ri 0.13 (B.4.2's by
// altitude); only a kind whose inner surface is a ceiling may say so, and the companion keeps it.
TEST(CliWinterRules, ARibbedCeilingTakesTheLargerInnerResistance) {
    Scratch scratch;
    const std::string file =
        MakeDocument(scratch, "roof.zld",
                     {"石灰砂浆,20,4,0.81,1600,1.05", "钢筋混凝土,120,12,1.74,2500,0.92",
                      "聚苯乙烯泡沫塑料,60,6,0.042,30,1.38", "水泥砂浆,20,4,0.93,1800,1.05"});
    struct Case {
        const char* city;
        const char* kind;
        const char* ribbed;
        double ri; // 0: refused
        const char* clause;
    };
    const Case cases[] = {
        {"北京", "roof", "no", 0.11, "表B.4.1）"},
        {"北京", "roof", "yes", 0.13, "表B.4.1（有肋顶棚 h/s > 0.3）"},
        {"北京", "floor-unheated", "yes", 0.13, "表B.4.1（有肋顶棚 h/s > 0.3）"},
        {"拉萨", "roof", "yes", 0.15, "表B.4.2（海拔 3501~4000 m，有肋顶棚 h/s > 0.3）"},
        {"北京", "wall", "yes", 0, nullptr},
        {"北京", "floor-open", "yes", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.city) + " " + c.kind + " " + c.ribbed);
        const Result r =
            Cli({"winter", file, "--city", c.city, "--kind", c.kind, "--ribbed-ceiling", c.ribbed, "--json"});
        if (c.ri == 0) {
            EXPECT_NE(r.exitCode, 0);
            EXPECT_NE(r.err.find("有肋顶棚"), std::string::npos) << r.err;
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json j = ParseJson(r);
        EXPECT_DOUBLE_EQ(j["innerSurfaceResistance"].get<double>(), c.ri);
        EXPECT_EQ(j["ribbedCeiling"].get<bool>(), std::string_view(c.ribbed) == "yes");
        const Result text =
            Cli({"winter", file, "--city", c.city, "--kind", c.kind, "--ribbed-ceiling", c.ribbed});
        EXPECT_NE(text.out.find(c.clause), std::string::npos) << text.out;
    }
    const Result bad = Cli({"winter", file, "--city", "北京", "--ribbed-ceiling", "maybe"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("yes or no"), std::string::npos) << bad.err;
}

// Without a typed te the check takes the section's D type from the city's station pair; the
// result names the type, the station and the HVAC code's tw beside it.
TEST(CliWinterRules, OutdoorTemperatureByTheTypeOfTheSection) {
    Scratch scratch;
    struct Case {
        std::vector<std::string> layers;
        const char* type;
        double te;
    };
    const Case cases[] = {
        {{"钢筋混凝土,650,20,1.74,2500,0.92"}, "Ⅰ", -22.7},
        {{"钢筋混凝土,300,20,1.74,2500,0.92"}, "Ⅲ", 0.3 * -22.7 + 0.7 * -30.9},
        {{"重砂浆粘土砖砌体,370,10,0.81,1800,1.05"}, "Ⅱ", 0.6 * -22.7 + 0.4 * -30.9},
        {{"模塑聚苯板EPS,100,10,0.039,20,1.38"}, "Ⅳ", -30.9},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = std::to_string(n++);
        name += ".zld";
        const std::string file = MakeDocument(scratch, name, c.layers);
        const nlohmann::json j = ParseJson(Cli({"winter", file, "--city", "哈尔滨", "--json"}));
        EXPECT_EQ(j["outdoorTemperatureType"], c.type) << j["D"];
        EXPECT_NEAR(j["outdoorTemperature"].get<double>(), c.te, 1e-12) << j["D"];
        EXPECT_DOUBLE_EQ(j["hvacHeatingDesignTemperature"].get<double>(), -24.2);
        EXPECT_EQ(j["station"]["id"], "50953");
    }
    // A flagged station says why.
    const std::string file = MakeDocument(scratch, "s.zld", {"钢筋混凝土,200,20,1.74,2500,0.92"});
    const Result shenzhen = Cli({"winter", file, "--city", "深圳"});
    EXPECT_NE(shenzhen.out.find("59289 东莞"), std::string::npos) << shenzhen.out;
    EXPECT_NE(shenzhen.out.find("站点较远"), std::string::npos) << shenzhen.out;
}

} // namespace
} // namespace zelvin::clitest

namespace zelvin::clitest {
namespace {

// The condensation interface lies where the insulation meets the dense layer outside it: with
// two insulation boards outside the last one, and with slag fill, an insulation of table 7.1.2.
TEST(CliCondensationRules, TheInterfaceFollowsTheInsulationOfTheSection) {
    Scratch scratch;
    struct Case {
        std::vector<std::string> layers;
        std::vector<std::pair<int, std::string>> mu; // typed μ by layer number
        std::vector<int> insulation;
        int interface;
        const char* row; // table 7.1.2 row of the insulation at the interface
    };
    const Case cases[] = {
        // 30 XPS + 50 EPS on concrete, rendered: the interface is the EPS against the render.
        {{"钢筋混凝土,200,10,1.74,2500,0.92", "挤塑聚苯板XPS,30,4,0.030,35,1.38",
          "模塑聚苯板EPS,50,4,0.039,20,1.38", "水泥砂浆,20,4,0.93,1800,1.05"},
         {{2, "0.05"}},
         {2, 3},
         3,
         "模塑聚苯乙烯泡沫塑料（EPS）"},
        // A slag-fill roof under an asphalt layer.
        {{"石灰砂浆,20,4,0.81,1600,1.05", "钢筋混凝土,120,10,1.74,2500,0.92", "锅炉渣,150,10,0.29,1000,0.92",
          "水泥砂浆,20,4,0.93,1800,1.05", "沥青混凝土,20,4,1.05,2100,1.68"},
         {},
         {3},
         3,
         "矿渣和炉渣填料"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = std::to_string(n++);
        name += ".zld";
        const std::string file = MakeDocument(scratch, name, c.layers);
        for (const auto& [layer, mu] : c.mu)
            ASSERT_EQ(Cli({"edit", file, "--layer-number", std::to_string(layer), "--mu", mu}).exitCode, 0);
        const Result r = Cli({"condensation", file, "--city", "哈尔滨", "--kind", "roof", "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json j = ParseJson(r);
        EXPECT_EQ(j["insulationLayers"].get<std::vector<int>>(), c.insulation) << name;
        EXPECT_EQ(j["interface"], c.interface) << name;
        EXPECT_EQ(j["moistureRow"], c.row) << name;
    }
    // The slag roof condenses at the interface and meets §7.1.4 (failed outright before).
    const nlohmann::json slag =
        ParseJson(Cli({"condensation", scratch.file("1.zld"), "--city", "哈尔滨", "--json"}));
    EXPECT_TRUE(slag["condensation"].get<bool>());
    EXPECT_LT(slag["requiredInnerResistance"].get<double>(), slag["innerResistance"].get<double>());
    EXPECT_TRUE(slag["passed"].get<bool>());
}

// The XPS row of table 7.1.2 lost its figure in the public text: the check names it and takes a
// typed one; a layer set not to be insulation moves the interface.
TEST(CliCondensationRules, AMissingAllowedMoistureIsNamedAndTyped) {
    Scratch scratch;
    const std::string file =
        MakeDocument(scratch, "xps.zld",
                     {"钢筋混凝土,200,10,1.74,2500,0.92", "挤塑聚苯板XPS,60,4,0.030,35,1.38",
                      "沥青混凝土,20,4,1.05,2100,1.68"});
    ASSERT_EQ(Cli({"edit", file, "--layer-number", "2", "--mu", "0.05"}).exitCode, 0);
    const Result missing = Cli({"condensation", file, "--city", "哈尔滨"});
    ASSERT_EQ(missing.exitCode, 0) << missing.err;
    EXPECT_NE(
        missing.out.find("“挤塑聚苯乙烯泡沫塑料（XPS）”，其重量湿度允许增量 [Δω] 在规范的公开文本中缺失"),
        std::string::npos)
        << missing.out;
    const nlohmann::json none = ParseJson(Cli({"condensation", file, "--city", "哈尔滨", "--json"}));
    EXPECT_TRUE(none["requiredInnerResistance"].is_null());
    const nlohmann::json typed =
        ParseJson(Cli({"condensation", file, "--city", "哈尔滨", "--allowed-moisture", "10", "--json"}));
    EXPECT_DOUBLE_EQ(typed["allowedMoistureIncrease"].get<double>(), 10);
    EXPECT_TRUE(typed["requiredInnerResistance"].is_number());
    EXPECT_EQ(Cli({"condensation", file, "--city", "哈尔滨", "--allowed-moisture", "x"}).exitCode, 2);

    // The board set as not insulation: no interface is left; '' lets the material decide again.
    ASSERT_EQ(Cli({"edit", file, "--layer-number", "2", "--insulation", "no"}).exitCode, 0);
    const nlohmann::json off = ParseJson(Cli({"condensation", file, "--city", "哈尔滨", "--json"}));
    EXPECT_TRUE(off["insulationLayers"].empty());
    EXPECT_TRUE(off["interface"].is_null());
    EXPECT_EQ(Cli({"edit", file, "--layer-number", "2", "--insulation", "maybe"}).exitCode, 1);
    ASSERT_EQ(Cli({"edit", file, "--layer-number", "2", "--insulation", ""}).exitCode, 0);
    EXPECT_EQ(ParseJson(Cli({"condensation", file, "--city", "哈尔滨", "--json"}))["interface"], 2);
}

// ε1 is read with the density of the layers other than the insulation (§5.1.4): external EPS on
// concrete takes 1.0 even where the EPS is the thicker layer.
TEST(CliWinterRules, TheDensityFactorLeavesTheInsulationOut) {
    Scratch scratch;
    const std::string file = MakeDocument(
        scratch, "ext.zld", {"钢筋混凝土,150,10,1.74,2500,0.92", "模塑聚苯板EPS,200,10,0.039,20,1.38"});
    const Result r = Cli({"winter", file, "--city", "北京"});
    EXPECT_NE(
        r.out.find(
            "ε1 = 1.0（构造密度 2500 kg/m³，第 5.1.4 条：保温层以外各层的密度，不计保温层“模塑聚苯板EPS”）"),
        std::string::npos)
        << r.out;
    EXPECT_DOUBLE_EQ(ParseJson(Cli({"winter", file, "--city", "北京", "--json"}))["epsilon1"].get<double>(),
                     1.0);
}

} // namespace
} // namespace zelvin::clitest

namespace zelvin::clitest {
namespace {

// A sheet of table B.6 carries its H directly, without a μ; a typed H for a layer wins.
TEST(CliCondensationRules, ASheetCarriesItsVapourResistance) {
    Scratch scratch;
    const std::string file =
        MakeDocument(scratch, "film.zld",
                     {"聚乙烯薄膜,1,1,0.16,910,1.38", "钢筋混凝土,200,10,1.74,2500,0.92",
                      "模塑聚苯板EPS,80,4,0.039,20,1.38", "水泥砂浆,20,4,0.93,1800,1.05"});
    const double rest = 0.2 / 0.158e-4 + 0.08 / 0.162e-4 + 0.02 / 0.21e-4;
    const Result r = Cli({"condensation", file, "--city", "哈尔滨", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NEAR(ParseJson(r)["H0"].get<double>(), 733.3 + rest, 1e-6);
    WriteFile(scratch.file("film.zelvin.json"), R"({"format": 1, "layers": [{"vapourResistance": 1500}]})");
    EXPECT_NEAR(ParseJson(Cli({"condensation", file, "--city", "哈尔滨", "--json"}))["H0"].get<double>(),
                1500 + rest, 1e-6);
}

} // namespace
} // namespace zelvin::clitest
