// What zelvin-cli refuses, where it says so and with which exit code.
#include "CliTestSupport.h"

#include "document/CZelvinDoc.h"
#include "engine/LayerEdges.h"
#include "engine/NewLayer.h"
#include "platform/Messages.h"

#include <filesystem>

namespace zelvin::clitest {
namespace {

const std::string kBrick = kSamples + "brick-wall.zld";

struct Refusal {
    const char* name;
    std::vector<std::string> args; // "@" is replaced by the scratch folder
    int exitCode;
    const char* errContains;
};

class CliRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(CliRefusals, ExitCodeAndMessage) {
    Scratch scratch;
    WriteFile(scratch.file("short.zld"), std::string(1000, '\0'));
    std::vector<std::string> args;
    for (std::string a : GetParam().args) {
        if (const auto at = a.find('@'); at != std::string::npos)
            a.replace(at, 1, scratch.path());
        args.push_back(a);
    }
    const Result r = Cli(args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
    EXPECT_NE(r.err.find(GetParam().errContains), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    if (GetParam().exitCode == 2) {
        EXPECT_NE(r.err.find("usage: zelvin-cli"), std::string::npos) << "a usage error prints the usage";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusals,
    ::testing::Values(
        Refusal{"unreadableFile", {"run", "@/missing.zld"}, 1, "missing.zld"},
        Refusal{"invalidFile", {"show", "@/short.zld"}, 1, "short.zld"},
        Refusal{"unknownCity", {"run", kBrick, "--city", "亚特兰蒂斯"}, 1, "亚特兰蒂斯"},
        Refusal{"cityPositionOutOfRange", {"run", kBrick, "--city", "99999"}, 1, "99999"},
        Refusal{"naturalVentilationWithoutCity", {"run", kBrick, "--indoor", "natural"}, 1, "--city"},
        Refusal{"coefficientOutOfRange",
                {"run", kBrick, "--hi", "20000"},
                1,
                "内表面换热系数 αi应在 0.5 ~ 200 W/(m²·K) 之间（输入的是 20000）。"},
        Refusal{"absorptanceNotANumber", {"run", kBrick, "--absorptance", "dark"}, 1, "请输入一个数。"},
        Refusal{"unknownCityInSweep",
                {"sweep", kBrick, "--cities", "北京,亚特兰蒂斯", "--csv", "@/s.csv"},
                1,
                "亚特兰蒂斯"},
        Refusal{"noCommand", {}, 2, "no command"}, Refusal{"unknownCommand", {"frobnicate"}, 2, "frobnicate"},
        Refusal{"unknownOption", {"run", kBrick, "--colour", "red"}, 2, "--colour"},
        Refusal{"badOrientation", {"run", kBrick, "--orientation", "up"}, 2, "--orientation"},
        Refusal{"missingArgument", {"show"}, 2, "'show' needs 1 argument"},
        Refusal{"chartWithoutOutput", {"chart", kBrick, "indoor"}, 2, "--png"},
        Refusal{"unknownChartKind", {"chart", kBrick, "pie", "--png", "@/p.png"}, 2, "pie"},
        Refusal{"harmonicOrderOutOfRange", {"harmonic", kBrick, "51"}, 2, "0 to 50"},
        Refusal{"malformedLayer", {"new", "@/n.zld", "--layer", "brick"}, 2, "NAME,THICKNESS_MM"},
        Refusal{
            "malformedLibraryThickness", {"new", "@/n.zld", "--layer", "水泥砂浆,thick"}, 2, "THICKNESS_MM"},
        Refusal{"unknownLibraryMaterial", {"new", "@/n.zld", "--layer", "brick,240"}, 1, "no material"},
        Refusal{
            "layerOutOfRange", {"new", "@/n.zld", "--layer", "brick,240,0,0.81,1800,1.05"}, 1, "divisions"},
        Refusal{"badJobs", {"sweep", kBrick, "--jobs", "0", "--csv", "@/s.csv"}, 2, "--jobs"}),
    [](const auto& info) { return std::string(info.param.name); });

// A section whose two layers do not touch: the checks of the calculation refuse it.
TEST(CliRefusal, FailedCheckIsReportedOnStderr) {
    Scratch scratch;
    const std::string file = scratch.file("gap.zld");
    {
        ScopedMessageRecorder quiet;
        ProcessState state;
        CZelvinDoc doc(state);
        LayerMaterial m{"", 0.81f, 1800, 1.05f, 10.56f};
        Layer a = MakeNewLayer(100, 200, 20, m, 1);
        Layer b = MakeNewLayer(210, 300, 18, m, 2);
        NormaliseLayerEdges(a, true, false);
        NormaliseLayerEdges(b, false, true);
        doc.field().AddLayer(a, {0, 1, 0});
        doc.field().AddLayer(b, {0, 2, 1});
        ASSERT_TRUE(doc.OnSaveDocument(file));
    }
    const Result run = Cli({"run", file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("第 1 个矩形与第 2 个矩形不连接 !"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("GeomatricCheck Fail"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
    const Result kd = Cli({"kd", file});
    EXPECT_EQ(kd.exitCode, 1);
    EXPECT_NE(kd.err.find("不连接"), std::string::npos) << kd.err;
    const Result check = Cli({"check", file});
    EXPECT_EQ(check.exitCode, 1);
}

TEST(CliRefusal, MissingDataFilePrintsTheTwoLineMessage) {
    Scratch empty;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"run", kBrick, "--data-dir", empty.path()},
          std::vector<std::string>{"cities", "--data-dir", empty.path()},
          std::vector<std::string>{"sweep", kBrick, "--data-dir", empty.path(), "--csv",
                                   empty.file("s.csv")}}) {
        const Result r = Cli(args);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_NE(
            r.err.find("当前目录下找不到文件 <Solar.bin> 程序将中止!\n下次运行之前请将 Solar.bin 拷贝到"),
            std::string::npos)
            << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // The data folder given explicitly is used when it holds the files.
    EXPECT_EQ(Cli({"cities", "--data-dir", ZELVIN_BIN_DIR}).exitCode, 0);
}

TEST(CliRefusal, FailedVerdictIsAResultNotAnError) {
    const Result r = Cli({"run", kBrick}); // the default day fails the code for this wall
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("不满足规范要求!!!"), std::string::npos) << r.out;
}

TEST(CliRefusal, RefusedRunChangesNoFile) {
    Scratch scratch;
    const std::string copy = scratch.file("copy.zld");
    WriteFile(copy, ReadFile(kBrick));
    const Result r = Cli({"run", copy, "--city", "nowhere", "--save", copy});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(ReadFile(copy), ReadFile(kBrick));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("copy.txt")));
}

} // namespace
} // namespace zelvin::clitest
