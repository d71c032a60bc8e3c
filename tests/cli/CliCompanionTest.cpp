// zelvin-cli with a document's companion file: a save that cannot write the companion changes
// nothing, each document keeps its own companion, and no output lands on the files the
// program keeps beside a document.
#include "CliTestSupport.h"

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace zelvin::clitest {
namespace {

// A wall of cement mortar and XPS (factor 1.10 from the library) at `path`.
void MakeWall(const std::string& path) {
    const Result r = Cli({"new", path, "--layer", "水泥砂浆,20", "--layer", "挤塑聚苯板XPS,50"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

// The correction factor of each layer as `show --json` reports it (0 for none).
std::vector<double> Factors(const std::string& path) {
    const Result r = Cli({"show", path, "--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<double> out;
    const nlohmann::json shown = ParseJson(r);
    for (const auto& layer : shown["layers"])
        out.push_back(layer.contains("correctionFactor") ? layer["correctionFactor"].get<double>() : 0.0);
    return out;
}

TEST(CliCompanion, AnEditThatCannotWriteTheCompanionChangesNoFile) {
    Scratch folder;
    const std::string zld = folder.file("d.zld"), companion = folder.file("d.zelvin.json");
    MakeWall(zld);
    ::chmod(companion.c_str(), 0444);
    const std::string zldBefore = ReadFile(zld), companionBefore = ReadFile(companion);
    const Result r = Cli({"edit", zld, "--layer-number", "1", "--insert", "石灰砂浆,20"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("只读"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("文档和报告都未保存"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(zld), zldBefore);
    EXPECT_EQ(ReadFile(companion), companionBefore);
    EXPECT_EQ(Factors(zld), (std::vector<double>{0, 1.10}));
}

TEST(CliCompanion, EditingACopyLeavesTheOriginalsFactorsWhereTheyAre) {
    Scratch folder;
    const std::string zld = folder.file("a.zld");
    MakeWall(zld);
    WriteFile(folder.file("a.zld.orig"), ReadFile(zld));
    const std::string companionBefore = ReadFile(folder.file("a.zelvin.json"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"edit", folder.file("a.zld.orig"), "--layer-number", "1", "--insert",
                                   "石灰砂浆,20"},
          std::vector<std::string>{"edit", zld, "--layer-number", "1", "--insert", "石灰砂浆,20", "--save",
                                   folder.file("a.zld.new")}}) {
        const Result r = Cli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    EXPECT_EQ(ReadFile(folder.file("a.zelvin.json")), companionBefore);
    EXPECT_EQ(Factors(zld), (std::vector<double>{0, 1.10}));
    EXPECT_EQ(Factors(folder.file("a.zld.new")), (std::vector<double>{0, 0, 1.10}));
}

TEST(CliCompanion, AnOutputOntoTheCompanionOrTheSavedReportIsRefused) {
    Scratch folder;
    const std::string zld = folder.file("d.zld");
    MakeWall(zld);
    const struct {
        std::vector<std::string> args;
        std::string target;
        std::string why;
    } cases[] = {
        {{"series", zld, "--csv", folder.file("d.zelvin.json")},
         folder.file("d.zelvin.json"),
         "companion file"},
        {{"run", zld, "--report", folder.file("d.zelvin.json")},
         folder.file("d.zelvin.json"),
         "companion file"},
        {{"run", zld, "--save", folder.file("e.zld"), "--report", folder.file("e.zelvin.json")},
         folder.file("e.zelvin.json"),
         "companion file"},
        {{"run", zld, "--save", folder.file("e.zld"), "--report", folder.file("e.txt")},
         folder.file("e.txt"),
         "text report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.target);
        const bool existed = std::filesystem::exists(c.target);
        const std::string before = existed ? ReadFile(c.target) : std::string();
        const Result r = Cli(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_EQ(std::filesystem::exists(c.target), existed);
        if (existed) {
            EXPECT_EQ(ReadFile(c.target), before);
        }
        EXPECT_FALSE(std::filesystem::exists(folder.file("e.zld")));
    }
}

// Damaged companions of every kind: each command that reads one says so on stderr, names the
// figures it used instead, and computes; an edit saved anyway exits 0.
TEST(CliCompanion, EveryCommandSaysWhichFiguresItFellBackOn) {
    const struct {
        const char* name;
        std::function<void(const std::string& companion)> make;
        const char* reason;
    } damaged[] = {
        {"cut short",
         [](const std::string& p) { WriteFile(p, R"({"format": 1, "winter": {"indoorTemperature": 20})"); },
         "JSON"},
        {"nested 70000 deep",
         [](const std::string& p) {
             WriteFile(p, R"({"format": 1, "x": )" + std::string(70000, '[') + std::string(70000, ']') + "}");
         },
         "嵌套"},
        {"garbage after a NUL",
         [](const std::string& p) { WriteFile(p, std::string("{\"format\":1}\0garbage", 21)); }, "JSON"},
        {"newer format", [](const std::string& p) { WriteFile(p, R"({"format": 2})"); }, "较新"},
        {"a link", [](const std::string& p) { std::filesystem::create_symlink("/etc/hostname", p); },
         "符号链接"},
    };
    // condensation refuses for want of the XPS layer's μ, which only the companion held.
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } commands[] = {{{"show"}, 0},
                    {{"run"}, 0},
                    {{"winter", "--city", "北京"}, 0},
                    {{"condensation", "--city", "北京"}, 1},
                    {{"report", "--pdf", "@"}, 0}};
    for (const auto& d : damaged) {
        Scratch folder;
        const std::string zld = folder.file("d.zld"), companion = folder.file("d.zelvin.json");
        MakeWall(zld);
        std::filesystem::remove(companion);
        d.make(companion);
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(d.name) + ": " + command.args[0]);
            std::vector<std::string> args = {command.args[0], zld};
            args.insert(args.end(), command.args.begin() + 1, command.args.end());
            std::replace(args.begin(), args.end(), std::string("@"), folder.file("o.pdf"));
            const Result r = Cli(args);
            EXPECT_EQ(r.exitCode, command.exitCode) << r.err;
            EXPECT_NE(r.err.find(companion), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(d.reason), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("室内温度 18 °C"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("修正系数"), std::string::npos) << r.err;
        }
    }
}

TEST(CliCompanion, AnEditSavedDespiteADamagedCompanionExitsZero) {
    Scratch folder;
    const std::string zld = folder.file("d.zld"), companion = folder.file("d.zelvin.json");
    MakeWall(zld);
    WriteFile(companion, "{damaged");
    const Result r = Cli({"edit", zld, "--layer-number", "1", "--thickness", "25"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find(companion), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(companion + ".bak"), "{damaged");
    const Result again = Cli({"edit", zld, "--layer-number", "1", "--thickness", "30"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err, "");
}

// Under a file-size limit too small for the document the write fails with a message instead of
// the signal ending the program; the saved pair stays as it was.
TEST(CliCompanion, ASaveBeyondTheFileSizeLimitSaysSoAndChangesNothing) {
    Scratch folder;
    const std::string zld = folder.file("d.zld");
    MakeWall(zld);
    const std::string before = ReadFile(zld), companionBefore = ReadFile(folder.file("d.zelvin.json"));
    const Result r = CliAt("/bin/sh", {"-c", "ulimit -f 100 && exec \"$0\" \"$@\"", kProgram, "edit", zld,
                                       "--layer-number", "1", "--thickness", "25"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("写入失败"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("文档和报告都未保存"), std::string::npos) << r.err;
    EXPECT_TRUE(ReadFile(zld) == before);
    EXPECT_EQ(ReadFile(folder.file("d.zelvin.json")), companionBefore);
}

TEST(CliCompanion, AProjectTextLongerThanItsFieldIsRefused) {
    Scratch folder;
    const std::string zld = folder.file("d.zld");
    MakeWall(zld);
    std::string longName;
    for (int i = 0; i < 61; ++i)
        longName += "长";
    const Result r = Cli({"report", zld, "--pdf", folder.file("o.pdf"), "--project-name", longName});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("工程名称 不能长于 60 个字符"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("o.pdf")));
}

} // namespace
} // namespace zelvin::clitest
