// zelvin-cli bridge: the figures of a bridge file as text and JSON, its picture, its refusals.
#include "CliTestSupport.h"

namespace zelvin::clitest {
namespace {

const std::string kSlab = ZELVIN_SOURCE_DIR "/tests/cli/fixtures/slab-edge.zelvin-bridge.json";

TEST(CliBridge, JsonHasTheContractsKeysWithTheFirstTwoEnvironmentsAsThePair) {
    const Result r = Cli({"bridge", kSlab, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json j = ParseJson(r);
    EXPECT_GT(j["cells"].get<long long>(), 0);
    ASSERT_EQ(j["heatFlows"].size(), 2u);
    EXPECT_EQ(j["heatFlows"][0]["environment"], "室内");
    const double q = j["heatFlows"][0]["heatFlow"];
    EXPECT_NEAR(q + j["heatFlows"][1]["heatFlow"].get<double>(), 0, 1e-9);
    ASSERT_EQ(j["coupling"].size(), 1u);
    EXPECT_EQ(j["coupling"][0]["between"], nlohmann::json::array({"室内", "室外"}));
    const double l2d = j["coupling"][0]["L2D"];
    EXPECT_NEAR(l2d, q / 30, 1e-9);
    EXPECT_NEAR(j["psi"].get<double>(), l2d - 0.4455 * 2.8, 1e-9);
    const nlohmann::json& coldest = j["minimumSurfaceTemperature"][0];
    EXPECT_EQ(coldest["environment"], "室内");
    EXPECT_NEAR(j["fRsi"].get<double>(), (coldest["temperature"].get<double>() + 10) / 30, 1e-9);
    ASSERT_EQ(j["probes"].size(), 2u);
    EXPECT_EQ(j["probes"][1]["x"], 40);
    EXPECT_TRUE(j["probes"][1]["temperature"].is_number());
    EXPECT_TRUE(j["condensationFree"].get<bool>());

    // The text gives the same figures.
    const Result text = Cli({"bridge", kSlab});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("线传热系数 ψ"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("内表面不结露"), std::string::npos) << text.out;
}

TEST(CliBridge, DrawsThePictureAndPrintsTheFigures) {
    Scratch scratch;
    for (const char* kind : {"png", "svg"}) {
        const std::string out = scratch.file(std::string("b.") + kind);
        const Result r = Cli({"bridge", kSlab, std::string("--") + kind, out, "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(ParseJson(r)["psi"].is_number());
        const std::string bytes = ReadFile(out);
        if (std::string(kind) == "png")
            EXPECT_EQ(bytes.substr(1, 3), "PNG");
        else
            EXPECT_NE(bytes.find("<svg"), std::string::npos);
    }
    const Result both =
        Cli({"bridge", kSlab, "--png", scratch.file("a.png"), "--svg", scratch.file("a.svg")});
    EXPECT_EQ(both.exitCode, 2);
}

TEST(CliBridge, RefusesADamagedFileOrAModelWithoutTemperatureAndSaysWhy) {
    Scratch scratch;
    const std::string damaged = scratch.file("d.zelvin-bridge.json");
    WriteFile(damaged, R"({"format": 1, "materials": {}, "solids": [], "environments": []})");
    const Result r = Cli({"bridge", damaged, "--json"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("没有实体矩形"), std::string::npos) << r.err;
    const Result missing = Cli({"bridge", scratch.file("none.json")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.json"), std::string::npos) << missing.err;
}

} // namespace
} // namespace zelvin::clitest

namespace zelvin::clitest {
namespace {

TEST(CliBridgeTemplate, MakesTheDetailFromTheWallAndItsFileCalculatesTheSame) {
    Scratch scratch;
    const std::string saved = scratch.file("slab.zelvin-bridge.json");
    const Result made = Cli(
        {"bridge-template", "slab", kSamples + "brick-wall.zld", "--te", "-5", "--save", saved, "--json"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const nlohmann::json j = ParseJson(made);
    EXPECT_GT(j["psi"].get<double>(), 0);
    EXPECT_EQ(j["heatFlows"][1]["environment"], "室外");
    const Result again = Cli({"bridge", saved, "--json"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_DOUBLE_EQ(ParseJson(again)["psi"].get<double>(), j["psi"].get<double>());

    const Result unknown = Cli({"bridge-template", "beam", kSamples + "brick-wall.zld"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("slab-wrapped"), std::string::npos);
}

} // namespace
} // namespace zelvin::clitest
