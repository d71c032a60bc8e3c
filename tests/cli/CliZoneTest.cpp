// zelvin-cli zone: a city's zone with its station, and the refusal of a city the data lacks.
#include "CliTestSupport.h"

namespace zelvin::clitest {
namespace {

TEST(CliZone, ACityGivesItsZoneStationAndSources) {
    const Result text = Cli({"zone", "西安"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* part :
         {"寒冷A区（2A），数据超出本区范围", "57131", "西安（泾河）", "doubtful", "GB 50176-2016 表4.1.2"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;

    const nlohmann::json j = ParseJson(Cli({"zone", "--json"}));
    ASSERT_EQ(j["zones"].size(), 46u);
    const nlohmann::json& harbin = j["zones"][8];
    EXPECT_EQ(harbin["city"], "哈尔滨");
    EXPECT_EQ(harbin["zone"], "1B");
    EXPECT_EQ(harbin["firstLevel"], "严寒");
    EXPECT_FALSE(harbin["outsideRanges"].get<bool>());
    EXPECT_EQ(harbin["hdd18"].get<double>(), 5118);
}

TEST(CliZone, AnUnknownCityIsRefused) {
    const Result r = Cli({"zone", "伦敦"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("伦敦"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

} // namespace
} // namespace zelvin::clitest
