// What the climate data is travels with the database into the verdict.
#include "CliTestSupport.h"

namespace zelvin::clitest {
namespace {

TEST(CliClimateSource, TheVerdictEndsWithTheLineThatSaysWhatTheDataIs) {
    const Result r = Cli({"run", kSamples + "brick-wall.zld", "--city", "北京"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string text = r.out;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    const std::string last = text.substr(text.rfind('\n') + 1);
    EXPECT_EQ(last, "气象数据：GB 50736-2012 夏季空调室外计算温度推算的晴天近似设计日（非热工规范设计日）");

    // A database built from hourly tables without a source says that it names none.
    Scratch scratch;
    std::string csv = "name,series";
    for (int h = 0; h < 24; ++h)
        csv += ",h" + std::to_string(h);
    csv += "\n";
    for (const char* series : {"air", "east", "south", "west", "north", "horizontal"}) {
        csv += std::string("甲城,") + series;
        for (int h = 0; h < 24; ++h)
            csv += std::string(",") + (std::string(series) == "air" ? "30" : "0");
        csv += "\n";
    }
    WriteFile(scratch.file("hourly.csv"), csv);
    const std::string tool = ZELVIN_BIN_DIR "/zelvin-make-solar-bin";
    for (const std::string& name : {std::string("Material.txt"), std::string("RecentM.txt")})
        std::filesystem::copy_file(ZELVIN_BIN_DIR "/" + name, scratch.file(name));
    ASSERT_EQ(std::system((tool + " --hourly " + scratch.file("hourly.csv") + " --output " +
                           scratch.file("Solar.bin") + " --source '某省逐时设计数据'")
                              .c_str()),
              0);
    const Result named =
        Cli({"run", kSamples + "brick-wall.zld", "--city", "甲城", "--data-dir", scratch.path()});
    ASSERT_EQ(named.exitCode, 0) << named.err;
    EXPECT_NE(named.out.find("\n气象数据：某省逐时设计数据\n"), std::string::npos) << named.out;

    ASSERT_EQ(std::system((tool + " --hourly " + scratch.file("hourly.csv") + " --output " +
                           scratch.file("Solar.bin"))
                              .c_str()),
              0);
    const Result unnamed =
        Cli({"run", kSamples + "brick-wall.zld", "--city", "甲城", "--data-dir", scratch.path()});
    EXPECT_NE(unnamed.out.find("\n气象数据：Solar.bin 未注明数据来源\n"), std::string::npos) << unnamed.out;
}

// Without a city the day is the document's own, not the climate data's: the verdict names no
// climate source, as text and in the JSON.
TEST(CliClimateSource, AVerdictWithoutACityNamesNoClimateSource) {
    const Result text = Cli({"run", kSamples + "brick-wall.zld"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("规范要求"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("气象数据"), std::string::npos) << text.out;
    const nlohmann::json j = ParseJson(Cli({"run", kSamples + "brick-wall.zld", "--json"}));
    EXPECT_EQ(j["verdict"]["text"].get<std::string>().find("气象数据"), std::string::npos);
    const nlohmann::json named =
        ParseJson(Cli({"run", kSamples + "brick-wall.zld", "--city", "北京", "--json"}));
    EXPECT_NE(named["verdict"]["text"].get<std::string>().find("\n气象数据："), std::string::npos);
}

} // namespace
} // namespace zelvin::clitest
