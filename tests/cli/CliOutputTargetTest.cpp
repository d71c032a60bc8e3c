// zelvin-cli's output files on targets that are not plain files, on write-protected files and
// on the files the command reads.
#include "CliTestSupport.h"
#include "tests/document/NonRegularFiles.h"

#include <cstring>
#include <sys/stat.h>

namespace zelvin::clitest {
namespace {

using zelvin::testing::FifoReader;
using zelvin::testing::IsKind;

const std::string kBrick = kSamples + "brick-wall.zld";
const std::string kCsvHeader = "minute,inner_surface,outer_surface";

// Each output option into a FIFO: the reader gets the bytes, the FIFO stays.
TEST(CliOutputTarget, AFifoGetsTheOutputOfEveryKind) {
    const struct {
        const char* name;
        std::vector<std::string> args; // the FIFO's path follows
        std::string starts;
    } cases[] = {
        {"series csv", {"series", kBrick, "--csv"}, kCsvHeader},
        {"run report", {"run", kBrick, "--report"}, ""},
        {"run save", {"run", kBrick, "--save"}, ReadFile(kBrick).substr(0, 2)},
        {"chart png", {"chart", kBrick, "construction", "--png"}, "\x89PNG"},
        {"chart svg", {"chart", kBrick, "construction", "--svg"}, "<?xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch folder;
        const std::string pipe = folder.file("out");
        FifoReader reader(pipe);
        ASSERT_TRUE(reader.made());
        std::vector<std::string> args = c.args;
        args.push_back(pipe);
        const Result r = Cli(args);
        const std::string got = reader.Take();
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_FALSE(got.empty());
        EXPECT_EQ(got.rfind(c.starts, 0), 0u) << got.substr(0, 40);
        EXPECT_TRUE(IsKind(pipe, S_IFIFO));
    }
}

// A link to the program's own standard output, as /dev/stdout is: the table comes out there.
TEST(CliOutputTarget, ALinkToStandardOutputPrintsTheTable) {
    Scratch folder;
    std::filesystem::create_symlink("/proc/self/fd/1", folder.file("stdout"));
    const Result r = Cli({"series", kBrick, "--csv", folder.file("stdout")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind(kCsvHeader, 0), 0u) << r.out.substr(0, 80);
    EXPECT_TRUE(IsKind(folder.file("stdout"), S_IFLNK));
}

TEST(CliOutputTarget, ACharacterDeviceStaysADevice) {
    Scratch folder;
    std::string why;
    if (!zelvin::testing::MakeNullDevice(folder.file("null"), why))
        GTEST_SKIP() << "cannot make a device node here: " << why;
    const Result r = Cli({"series", kBrick, "--csv", folder.file("null")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(IsKind(folder.file("null"), S_IFCHR));
}

TEST(CliOutputTarget, RefusedTargetsAreNamedAndLeftAsTheyWere) {
    Scratch folder;
    std::filesystem::create_directory(folder.file("dir"));
    std::filesystem::create_symlink(folder.file("nowhere"), folder.file("dangling"));
    WriteFile(folder.file("locked.zld"), ReadFile(kBrick));
    ::chmod(folder.file("locked.zld").c_str(), 0444);
    const struct {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"series", kBrick, "--csv", folder.file("dir")}, folder.file("dir")},
        {{"series", kBrick, "--csv", folder.file("dangling")}, folder.file("dangling")},
        {{"chart", kBrick, "construction", "--png", folder.file("dangling")}, folder.file("dangling")},
        {{"run", kBrick, "--save", folder.file("locked.zld")}, folder.file("locked.zld")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const Result r = Cli(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("dir")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere")));
    EXPECT_EQ(ReadFile(folder.file("locked.zld")), ReadFile(kBrick));
}

// An output that is the document being read would destroy it.
TEST(CliOutputTarget, AnOutputThatIsTheDocumentIsRefused) {
    Scratch folder;
    const std::string doc = folder.file("w.zld");
    WriteFile(doc, ReadFile(kBrick));
    std::filesystem::create_symlink("w.zld", folder.file("alias.zld"));
    const std::vector<std::vector<std::string>> cases = {
        {"run", doc, "--report", doc},
        {"run", doc, "--report", folder.file("alias.zld")},
        {"series", doc, "--csv", doc},
        {"sweep", doc, "--cities", "0", "--csv", doc},
        {"chart", doc, "construction", "--svg", doc},
        {"run", kBrick, "--save", folder.file("x.zld"), "--report", folder.file("x.zld")},
    };
    WriteFile(folder.file("x.zld"), "x");
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[args.size() - 2]);
        const Result r = Cli(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("is the document"), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadFile(doc), ReadFile(kBrick));
    EXPECT_EQ(ReadFile(folder.file("x.zld")), "x");
}

// The report beside a document is named after the file's name only, never after a folder.
TEST(CliOutputTarget, TheReportNameIsCutInTheFileNameOnly) {
    Scratch folder;
    std::filesystem::create_directory(folder.file("proj.zld.d"));
    const std::string target = folder.file("proj.zld.d/wall.zld");
    const Result r = Cli({"new", target, "--layer", "brick,240,48,0.81,1800,1.05"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(folder.file("proj.zld.d/wall.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("proj.txt")));
}

// Layers whose figures overflow: `new` refuses them by their bounds, and a calculation of a file
// that holds one refuses it by the same bound and writes no report; nothing shows "inf".
TEST(CliOutputTarget, NonFiniteFiguresNeverReachAFile) {
    Scratch folder;
    const Result tiny = Cli({"new", folder.file("a.zld"), "--layer", "brick,240,48,1e-45,1800,1.05"});
    EXPECT_EQ(tiny.exitCode, 1);
    EXPECT_NE(tiny.err.find("导热系数 λ应在 0.001 ~ 500"), std::string::npos) << tiny.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.zld")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.txt")));
    EXPECT_EQ(Cli({"new", folder.file("b.zld"), "--layer", "brick,240,48,0.81,3e38,1.05"}).exitCode, 1);

    // A file can still hold such a density: the layer's ρ (at byte 37) set to 3e38.
    ASSERT_EQ(Cli({"new", folder.file("b.zld"), "--layer", "brick,240,48,0.81,1800,1.05"}).exitCode, 0);
    std::string bytes = ReadFile(folder.file("b.zld"));
    const float heavyDensity = 3e38f;
    std::memcpy(bytes.data() + 37, &heavyDensity, sizeof heavyDensity);
    WriteFile(folder.file("b.zld"), bytes);
    const Result heavy = Cli({"run", folder.file("b.zld"), "--report", folder.file("b-run.txt")});
    EXPECT_EQ(heavy.exitCode, 1);
    EXPECT_NE(heavy.err.find("第 1 层（brick）的密度 ρ应在 0.1 ~ 25000 kg/m³ 之间（输入的是 3e+38）"),
              std::string::npos)
        << heavy.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("b-run.txt")));
}

} // namespace
} // namespace zelvin::clitest
