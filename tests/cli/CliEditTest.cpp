// zelvin-cli edit: the layer table's edits from the command line, the section kept contiguous.
#include "CliTestSupport.h"

namespace zelvin::clitest {
namespace {

using nlohmann::json;

// 20 mm plaster, 240 mm brick, 20 mm render.
std::string ThreeLayers(const Scratch& scratch) {
    const std::string file = scratch.file("wall.zld");
    EXPECT_EQ(Cli({"new", file, "--layer", "石灰砂浆,20,4,0.81,1600,1.05", "--layer",
                   "砖,240,48,0.81,1800,1.05", "--layer", "水泥砂浆,20,4,0.93,1800,1.05"})
                  .exitCode,
              0);
    return file;
}

std::vector<std::pair<double, std::string>> Layers(const std::string& file) {
    const json j = ParseJson(Cli({"show", file, "--json"}));
    std::vector<std::pair<double, std::string>> out;
    for (const json& l : j["layers"])
        out.emplace_back(l["thicknessMm"].get<double>(), l["name"].get<std::string>());
    return out;
}

TEST(CliEdit, AThickerLayerMovesTheOuterLayersAndTheSectionStillPassesTheChecks) {
    Scratch scratch;
    const std::string file = ThreeLayers(scratch);
    const Result edited = Cli({"edit", file, "--layer-number", "2", "--thickness", "370", "--json"});
    ASSERT_EQ(edited.exitCode, 0) << edited.err;
    const json j = ParseJson(edited);
    EXPECT_EQ(j["layers"][1]["thicknessMm"], 370.0);
    EXPECT_EQ(j["layers"][1]["divisions"], 48) << "only the thickness changed";
    EXPECT_EQ(Layers(file)[2], (std::pair<double, std::string>{20.0, "水泥砂浆"}));
    const Result kd = Cli({"kd", file});
    EXPECT_EQ(kd.exitCode, 0) << kd.err;

    // λ brings S with it.
    ASSERT_EQ(Cli({"edit", file, "--layer-number", "1", "--lambda", "0.7"}).exitCode, 0);
    const json shown = ParseJson(Cli({"show", file, "--json"}));
    EXPECT_NEAR(shown["layers"][0]["storageCoefficient"].get<double>(), 0.27 * std::sqrt(0.7 * 1600 * 1.05),
                1e-4);
}

TEST(CliEdit, InsertMoveAndDeleteKeepTheSectionWholeAndTheCompanionInStep) {
    Scratch scratch;
    const std::string file = ThreeLayers(scratch);
    // Per-layer extras in the companion file follow their layers.
    WriteFile(scratch.file("wall.zelvin.json"),
              R"({"format": 1, "layers": [{"tag": "plaster"}, {"tag": "brick"}, {"tag": "render"}]})");

    ASSERT_EQ(Cli({"edit", file, "--layer-number", "3", "--insert", "岩棉板,50,10,0.04,140,1.22"}).exitCode,
              0);
    EXPECT_EQ(Layers(file), (std::vector<std::pair<double, std::string>>{
                                {20, "石灰砂浆"}, {240, "砖"}, {50, "岩棉板"}, {20, "水泥砂浆"}}));
    ASSERT_EQ(Cli({"edit", file, "--layer-number", "3", "--move", "down"}).exitCode, 0);
    ASSERT_EQ(Cli({"edit", file, "--layer-number", "1", "--delete"}).exitCode, 0);
    EXPECT_EQ(Layers(file),
              (std::vector<std::pair<double, std::string>>{{240, "砖"}, {20, "水泥砂浆"}, {50, "岩棉板"}}));
    EXPECT_EQ(Cli({"kd", file}).exitCode, 0);

    const json companion = json::parse(ReadFile(scratch.file("wall.zelvin.json")));
    ASSERT_EQ(companion["layers"].size(), 3u);
    EXPECT_EQ(companion["layers"][0]["tag"], "brick");
    EXPECT_EQ(companion["layers"][1]["tag"], "render");
    EXPECT_FALSE(companion["layers"][2].contains("tag")) << "the inserted layer has an empty entry";

    // A library material by name and thickness, one division per 5 mm.
    ASSERT_EQ(Cli({"edit", file, "--layer-number", "4", "--insert", "岩棉带,80"}).exitCode, 0);
    const json withLibrary = ParseJson(Cli({"show", file, "--json"}));
    ASSERT_EQ(withLibrary["layers"].size(), 4u);
    EXPECT_EQ(withLibrary["layers"][3]["name"], "岩棉带");
    EXPECT_EQ(withLibrary["layers"][3]["divisions"], 16);
    EXPECT_NEAR(withLibrary["layers"][3]["conductivity"].get<double>(), 0.048, 1e-6);

    // --save leaves the file edited from as it was.
    const std::string before = ReadFile(file);
    ASSERT_EQ(
        Cli({"edit", file, "--layer-number", "1", "--divisions", "60", "--save", scratch.file("copy.zld")})
            .exitCode,
        0);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(ParseJson(Cli({"show", scratch.file("copy.zld"), "--json"}))["layers"][0]["divisions"], 60);
}

TEST(CliEdit, AVapourPermeabilityTypedForALayerReachesTheCondensationCheck) {
    Scratch scratch;
    const std::string file = ThreeLayers(scratch);
    // The library has no μ for "砖": the check names it.
    const Result without = Cli({"condensation", file, "--city", "哈尔滨"});
    EXPECT_NE(without.exitCode, 0);
    EXPECT_NE(without.err.find("砖"), std::string::npos) << without.err;

    const Result typed = Cli({"edit", file, "--layer-number", "2", "--mu", "1.05"});
    ASSERT_EQ(typed.exitCode, 0) << typed.err;
    const json companion = json::parse(ReadFile(scratch.file("wall.zelvin.json")));
    EXPECT_EQ(companion["layers"][1]["vapourPermeability"], 1.05);
    const Result with = Cli({"condensation", file, "--city", "哈尔滨", "--json"});
    ASSERT_EQ(with.exitCode, 0) << with.err;
    EXPECT_EQ(ParseJson(with)["interfaces"].size(), 4u);

    ASSERT_EQ(Cli({"edit", file, "--layer-number", "2", "--mu", ""}).exitCode, 0);
    EXPECT_NE(Cli({"condensation", file, "--city", "哈尔滨"}).exitCode, 0) << "cleared again";
}

struct EditRefusal {
    const char* name;
    std::vector<std::string> args; // after "edit FILE"
    int exitCode;
    std::string says;
};

class CliEditRefusals : public ::testing::TestWithParam<EditRefusal> {};

TEST_P(CliEditRefusals, LeaveTheDocumentAsItWas) {
    Scratch scratch;
    const std::string file = ThreeLayers(scratch);
    const std::string before = ReadFile(file);
    std::vector<std::string> args{"edit", file};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Result r = Cli(args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(file), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliEditRefusals,
    ::testing::Values(
        EditRefusal{"noLayer", {"--layer-number", "4", "--thickness", "10"}, 1, "no layer 4"},
        EditRefusal{"divisionsOutOfRange", {"--layer-number", "1", "--divisions", "0"}, 1, "1 和 1000"},
        EditRefusal{"thicknessNotPositive", {"--layer-number", "2", "--thickness", "-5"}, 1, "正数"},
        EditRefusal{"lambdaNotANumber", {"--layer-number", "2", "--lambda", "x"}, 1, "请输入一个数"},
        EditRefusal{"muNotPositive", {"--layer-number", "2", "--mu", "0"}, 1, "蒸汽渗透系数 μ 应为正数"},
        EditRefusal{"firstMovesUp", {"--layer-number", "1", "--move", "up"}, 1, "already the first"},
        EditRefusal{"badInsert", {"--layer-number", "1", "--insert", "x"}, 2, "NAME,THICKNESS_MM"},
        EditRefusal{"unknownMaterial", {"--layer-number", "1", "--insert", "无此材料,30"}, 1, "no material"},
        EditRefusal{"nothingToDo", {"--layer-number", "1"}, 2, "needs new values"},
        EditRefusal{"twoKinds", {"--layer-number", "1", "--delete", "--move", "up"}, 2, "one of"},
        EditRefusal{"noNumber", {"--thickness", "10"}, 2, "--layer-number"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvin::clitest
