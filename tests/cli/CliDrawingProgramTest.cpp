// zelvin-cli loads no Qt; the commands that draw run in the drawing program beside it.
#include "CliTestSupport.h"

#include <cstdio>
#include <filesystem>

namespace zelvin::clitest {
namespace {

// What the dynamic loader would load for a program, as ldd lists it.
std::string LoadedLibraries(const std::string& program) {
    std::string listing;
    if (std::FILE* p = popen(("ldd '" + program + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            listing.append(buffer, n);
        pclose(p);
    }
    return listing;
}

TEST(CliDrawingProgram, TheCommandLineProgramLoadsNoQt) {
    const std::string listing = LoadedLibraries(kProgram);
    ASSERT_NE(listing.find("libc.so"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("libQt"), std::string::npos) << listing;
    // The drawing program is the one that does.
    EXPECT_NE(LoadedLibraries(ZELVIN_BIN_DIR "/zelvin-cli-draw").find("libQt6Gui"), std::string::npos);
}

TEST(CliDrawingProgram, DrawingCommandsKeepTheirStreamsAndExitCodes) {
    Scratch scratch;
    const std::string png = scratch.file("c.png");
    const Result drawn = Cli({"chart", kSamples + "brick-wall.zld", "construction", "--png", png, "--json"});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(ParseJson(drawn)["file"], png);
    EXPECT_EQ(ReadFile(png).substr(1, 3), "PNG");
    // A usage error found by the drawing program reads as zelvin-cli's own.
    const Result usage = Cli({"chart", kSamples + "brick-wall.zld", "indoor"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err.rfind("zelvin-cli: 'chart' needs exactly one of --png", 0), 0u) << usage.err;
    EXPECT_NE(usage.err.find("usage: zelvin-cli COMMAND"), std::string::npos);
}

TEST(CliDrawingProgram, AMissingDrawingProgramIsACleanRefusal) {
    // zelvin-cli copied alone into a folder: the non-drawing commands still run there.
    Scratch scratch;
    const std::string alone = scratch.file("zelvin-cli");
    std::filesystem::copy_file(kProgram, alone);
    std::filesystem::permissions(alone, std::filesystem::perms::owner_all);
    const std::string data = std::string("--data-dir=") + ZELVIN_BIN_DIR;
    const Result chart = CliAt(
        alone, {"chart", kSamples + "brick-wall.zld", "construction", "--png", scratch.file("c.png"), data});
    EXPECT_EQ(chart.exitCode, 1);
    EXPECT_NE(chart.err.find("zelvin-cli: 'chart' needs the drawing program " + scratch.path() +
                             "/zelvin-cli-draw"),
              std::string::npos)
        << chart.err;
    EXPECT_FALSE(std::filesystem::exists(scratch.file("c.png")));
    EXPECT_EQ(CliAt(alone, {"kd", kSamples + "brick-wall.zld", data}).exitCode, 0);
}

} // namespace
} // namespace zelvin::clitest
