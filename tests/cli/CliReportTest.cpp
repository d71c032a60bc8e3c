#include "CliTestSupport.h"

namespace zelvin::clitest {
namespace {

const std::string kBrick = kSamples + "brick-wall.zld";

TEST(CliReport, WritesTheSheetAndSaysWhereWithTheRunsVerdict) {
    Scratch scratch;
    const std::string pdf = scratch.file("wall.pdf");
    const Result r = Cli({"report", kBrick, "--city", "北京", "--orientation", "west", "--indoor", "ac",
                          "--pdf", pdf, "--project-name", "某住宅楼", "--designer", "张三"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(ReadFile(pdf).starts_with("%PDF-"));
    EXPECT_NE(r.out.find("计算书已写入 " + pdf), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("θi.max"), std::string::npos); // the run's own verdict message

    const std::string odt = scratch.file("wall.odt");
    const nlohmann::json j = ParseJson(Cli({"report", kBrick, "--city", "北京", "--odt", odt, "--json"}));
    EXPECT_EQ(j["file"], odt);
    EXPECT_EQ(j["format"], "odt");
    EXPECT_TRUE(j["checked"].get<bool>());
    EXPECT_NEAR(j["values"]["margin"].get<double>(),
                j["values"]["limit"].get<double>() - j["values"]["thetaMax"].get<double>(), 1e-9);
    EXPECT_TRUE(ReadFile(odt).starts_with("PK"));
}

// The winter conditions and the checks are options of the sheet as of 'winter' and
// 'condensation', for this sheet only.
TEST(CliReport, TakesTheWinterConditionsAndTheChecksForThisSheetOnly) {
    Scratch scratch;
    const std::string pdf = scratch.file("wall.pdf");
    auto values = [&](const std::vector<std::string>& more) {
        std::vector<std::string> args{"report", kBrick, "--city", "北京", "--pdf", pdf, "--json"};
        args.insert(args.end(), more.begin(), more.end());
        return ParseJson(Cli(args));
    };
    const nlohmann::json warm = values({"--ti", "22", "--checks", "winter"});
    const nlohmann::json cold = values({"--ti", "16", "--checks", "winter"});
    EXPECT_EQ(warm["checks"], "winter");
    EXPECT_FALSE(warm["values"].contains("thetaMax")); // no summer check on this sheet
    EXPECT_DOUBLE_EQ(warm["values"]["winterR0"].get<double>(), cold["values"]["winterR0"].get<double>());
    EXPECT_GT(warm["values"]["winterInnerSurface"].get<double>(),
              cold["values"]["winterInnerSurface"].get<double>());
    const nlohmann::json byZone = values({});
    EXPECT_EQ(byZone["checks"], "summer,winter,condensation"); // 北京: 寒冷B区
}

// Near D = 2.5 the verdict says that the limit steps there, and by how much.
TEST(CliReport, ASectionNearTheHeavyLightBoundSaysTheLimitSteps) {
    Scratch scratch;
    struct Case {
        const char* thickness;
        bool near;
    };
    for (const Case& k : {Case{"175", true}, Case{"150", false}}) {
        const std::string wall = scratch.file(std::string("alc") + k.thickness + ".zld");
        ASSERT_EQ(
            Cli({"new", wall, "--layer", std::string("加气混凝土,") + k.thickness + ",35,0.19,500,1.05"})
                .exitCode,
            0);
        const nlohmann::json j =
            ParseJson(Cli({"report", wall, "--city", "北京", "--orientation", "west", "--indoor", "ac",
                           "--pdf", scratch.file("alc.pdf"), "--json"}));
        EXPECT_EQ(std::abs(j["values"]["D"].get<double>() - 2.5) <= 0.1, k.near) << j["values"]["D"];
        EXPECT_EQ(j["values"].contains("limitJump"), k.near) << k.thickness;
        if (k.near) {
            EXPECT_DOUBLE_EQ(j["values"]["limitJump"].get<double>(), 1.0);
        }
    }
}

// Each --bridge adds a thermal bridge to the sheet, read back from the PDF with its figures and
// verdict; a bridge file that cannot be read refuses the sheet and writes nothing.
TEST(CliReport, ListsTheBridgesNamedForTheSheet) {
    Scratch scratch;
    const std::string slab = ZELVIN_SOURCE_DIR "/tests/cli/fixtures/slab-edge.zelvin-bridge.json";
    const nlohmann::json bridge = ParseJson(Cli({"bridge", slab, "--json"}));
    const std::string pdf = scratch.file("bridges.pdf");
    const Result r = Cli({"report", kBrick, "--city", "北京", "--orientation", "west", "--indoor", "ac",
                          "--bridge", slab, "--pdf", pdf, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json j = ParseJson(r);
    EXPECT_NEAR(j["values"]["bridge1Psi"].get<double>(), bridge["psi"].get<double>(), 1e-12);
    EXPECT_NEAR(j["values"]["bridge1ThetaMin"].get<double>(),
                bridge["minimumSurfaceTemperature"][0]["temperature"].get<double>(), 1e-12);
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        const std::string text = scratch.file("bridges.txt");
        ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
        std::string read = ReadFile(text);
        read.erase(std::remove(read.begin(), read.end(), '\n'), read.end());
        char psi[32];
        std::snprintf(psi, sizeof psi, "%.4f", bridge["psi"].get<double>());
        for (const std::string& expected :
             {std::string("热桥验算"), std::string("slab-edge.zelvin-bridge.json"), std::string(psi),
              std::string("内表面不结露的要求"), std::string("热桥内表面结露验算")})
            EXPECT_NE(read.find(expected), std::string::npos) << expected;
    }

    const std::string kept = scratch.file("kept.pdf");
    const Result missing = Cli({"report", kBrick, "--city", "北京", "--bridge", slab, "--bridge",
                                scratch.file("none.zelvin-bridge.json"), "--pdf", kept});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.zelvin-bridge.json"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(kept));
}

// Without --bridge the sheet lists the document's own bridge files, kept in its companion
// relative to the document's folder; --bridge replaces them; one that does not read refuses.
TEST(CliReport, ListsTheDocumentsOwnBridgeFilesUnlessTheCommandLineNamesOthers) {
    Scratch scratch;
    const std::string slab = ZELVIN_SOURCE_DIR "/tests/cli/fixtures/slab-edge.zelvin-bridge.json";
    std::filesystem::create_directory(scratch.file("details"));
    std::filesystem::copy_file(slab, scratch.file("details/slab.zelvin-bridge.json"));
    const std::string zld = scratch.file("wall.zld");
    std::filesystem::copy_file(kBrick, zld);
    auto companion = [&](const nlohmann::json& bridges) {
        WriteFile(scratch.file("wall.zelvin.json"),
                  nlohmann::json{{"format", 1}, {"sheet", {{"bridges", bridges}}}}.dump());
    };
    auto report = [&](std::vector<std::string> more) {
        std::vector<std::string> args{"report", zld, "--city", "北京", "--pdf", scratch.file("s.pdf"),
                                      "--json"};
        args.insert(args.end(), more.begin(), more.end());
        return Cli(args);
    };

    companion({"details/slab.zelvin-bridge.json"});
    const Result own = report({});
    ASSERT_EQ(own.exitCode, 0) << own.err;
    const nlohmann::json j = ParseJson(own);
    EXPECT_TRUE(j["values"].contains("bridge1Psi"));
    EXPECT_FALSE(j["values"].contains("bridge2Psi"));

    companion({"details/slab.zelvin-bridge.json", "details/gone.zelvin-bridge.json"});
    const Result refused = report({});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("gone.zelvin-bridge.json"), std::string::npos) << refused.err;
    // The command line wins: the companion's list is not read for this sheet.
    const Result replaced = report({"--bridge", slab, "--bridge", slab});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_TRUE(ParseJson(replaced)["values"].contains("bridge2Psi"));
}

TEST(CliReport, HelpListsOnlyWhatACommandTakes) {
    const std::string winter = Cli({"help", "winter"}).out;
    EXPECT_EQ(winter.find("RUN OPTIONS"), std::string::npos) << winter;
    const std::string report = Cli({"help", "report"}).out;
    for (const char* option : {"RUN OPTIONS", "--te X", "--allowed-moisture X", "--kind KIND", "--checks"})
        EXPECT_NE(report.find(option), std::string::npos) << option;
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> args; // after "report"
    int exitCode;
    const char* says;
};

class CliReportRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CliReportRefusals, ExitCodeAndMessage) {
    Scratch scratch;
    std::vector<std::string> args{"report"};
    for (std::string a : GetParam().args) {
        if (a.starts_with("@"))
            a = scratch.file(a.substr(1));
        args.push_back(a);
    }
    const Result r = Cli(args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliReportRefusals,
    ::testing::Values(
        RefusalCase{"NoOutput", {kBrick}, 2, "exactly one of --pdf"},
        RefusalCase{"BothOutputs", {kBrick, "--pdf", "@a.pdf", "--odt", "@a.odt"}, 2, "exactly one of"},
        RefusalCase{"UnwritableTarget", {kBrick, "--pdf", "@missing/a.pdf"}, 1, "missing/a.pdf"},
        RefusalCase{"MissingDocument", {"@none.zld", "--pdf", "@a.pdf"}, 1, "none.zld"},
        RefusalCase{"UnknownCheck", {kBrick, "--pdf", "@a.pdf", "--checks", "summer,rain"}, 2, "--checks"},
        RefusalCase{"WinterTemperatureNotANumber", {kBrick, "--pdf", "@a.pdf", "--ti", "warm"}, 2, "--ti"},
        RefusalCase{"WinterKindUnknown", {kBrick, "--pdf", "@a.pdf", "--kind", "tent"}, 2, "--kind"},
        RefusalCase{
            "TemperatureOutsideItsBound", {kBrick, "--pdf", "@a.pdf", "--te", "-200"}, 1, "--te: 温度"},
        RefusalCase{"AllowedMoistureOutsideItsBound",
                    {kBrick, "--pdf", "@a.pdf", "--allowed-moisture", "1e9"},
                    1,
                    "--allowed-moisture: 重量湿度允许增量"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvin::clitest
