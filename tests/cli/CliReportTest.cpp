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
        RefusalCase{"MissingDocument", {"@none.zld", "--pdf", "@a.pdf"}, 1, "none.zld"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvin::clitest
