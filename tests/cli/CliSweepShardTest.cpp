// A sweep split into shards: the parts, joined in order with one header, are the whole table.
#include "CliTestSupport.h"

#include <string>
#include <vector>

namespace zelvin::clitest {
namespace {

const std::string kBrick = kSamples + "brick-wall.zld";

// The table without its first line.
std::string Rows(const std::string& csv) {
    // A header alone gives an empty string, so an empty part adds nothing to the joined table.
    return csv.substr(csv.find('\n') + 1);
}

TEST(CliSweepShard, PartsJoinedInOrderAreTheWhole) {
    Scratch scratch;
    struct Study {
        std::vector<std::string> choice;
        int shards;
    };
    // 50 cases in four parts (more than one batch of lanes each); 2 cases in five parts (some
    // parts empty).
    const Study studies[] = {
        {{"--cities", "北京,3,广州,0,5", "--orientations", "all", "--indoor", "both"}, 4},
        {{"--cities", "2", "--orientations", "west,roof"}, 5},
    };
    for (const Study& study : studies) {
        // The whole asks for 3 jobs and part k for k jobs, so the table must depend neither on
        // that number nor on the split.
        std::vector<std::string> whole{"sweep", kBrick, "--jobs", "3", "--csv", scratch.file("whole.csv")};
        whole.insert(whole.end(), study.choice.begin(), study.choice.end());
        const Result all = Cli(whole);
        ASSERT_EQ(all.exitCode, 0) << all.err;
        const std::string table = ReadFile(scratch.file("whole.csv"));

        std::string joined;
        // The second study has one city and two orientations, so at least three of its five parts
        // hold no case, yet each must exit with 0 and write the header.
        for (int k = 1; k <= study.shards; ++k) {
            const std::string part = scratch.file("part-" + std::to_string(k) + ".csv");
            std::vector<std::string> args{"sweep",   kBrick,
                                          "--shard", std::to_string(k) + "/" + std::to_string(study.shards),
                                          "--jobs",  std::to_string(k),
                                          "--csv",   part};
            args.insert(args.end(), study.choice.begin(), study.choice.end());
            const Result r = Cli(args);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            const std::string text = ReadFile(part);
            EXPECT_EQ(text.substr(0, text.find('\n')), table.substr(0, table.find('\n')))
                << "every part has the header";
            joined += k == 1 ? text : Rows(text);
        }
        // Compared byte for byte, so a case lost, repeated or out of order between the parts
        // fails.
        EXPECT_EQ(joined, table);
    }
}

TEST(CliSweepShard, RefusesAShardThatIsNotKOfN) {
    Scratch scratch;
    // K runs from 1 to N: 0/4 and 5/4 lie just outside that range, and 1/0 leaves no valid K. The
    // others lack a number or the slash, or carry a minus sign.
    for (const char* shard : {"0/4", "5/4", "1/0", "a/b", "3", "1/", "-1/2"}) {
        const Result r = Cli({"sweep", kBrick, "--shard", shard, "--csv", scratch.file("x.csv")});
        EXPECT_EQ(r.exitCode, 2) << shard;
        EXPECT_NE(r.err.find("--shard takes K/N"), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace zelvin::clitest
