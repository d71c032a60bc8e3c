// Typed figures outside their physical bounds: refused with the bound named, nothing stored,
// no other layer moved.
#include "CliTestSupport.h"

namespace zelvin::clitest {
namespace {

TEST(CliBounds, AFigureOutsideItsBoundIsRefusedAndNothingMoves) {
    const struct {
        std::vector<std::string> edit; // after "edit FILE --layer-number 1"
        std::string named;
    } cases[] = {
        {{"--thickness", "1e9"}, "厚度应在 0.1 ~ 3000 mm"},
        {{"--thickness", "1e30"}, "厚度应在 0.1 ~ 3000 mm"},
        {{"--thickness", "1e-9"}, "厚度应在 0.1 ~ 3000 mm"},
        {{"--divisions", "5000"}, "1000"},
        {{"--lambda", "1e-45"}, "导热系数 λ应在 0.001 ~ 500"},
        {{"--rho", "3e38"}, "密度 ρ应在"},
        {{"--c", "1e-30"}, "比热容 c应在"},
        {{"--mu", "1e-310"}, "蒸汽渗透系数 μ应在"},
        {{"--insert", "石灰砂浆,1e9"}, "厚度应在 0.1 ~ 3000 mm"},
    };
    Scratch folder;
    const std::string zld = folder.file("d.zld");
    ASSERT_EQ(
        Cli({"new", zld, "--layer", "水泥砂浆,20", "--layer", "挤塑聚苯板XPS,50", "--layer", "水泥砂浆,20"})
            .exitCode,
        0);
    const std::string zldBefore = ReadFile(zld), companionBefore = ReadFile(folder.file("d.zelvin.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit[0] + " " + c.edit[1]);
        std::vector<std::string> args = {"edit", zld, "--layer-number", "1"};
        args.insert(args.end(), c.edit.begin(), c.edit.end());
        const Result r = Cli(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_TRUE(ReadFile(zld) == zldBefore);
        EXPECT_EQ(ReadFile(folder.file("d.zelvin.json")), companionBefore);
    }
}

TEST(CliBounds, TheWholeSectionIsBoundedSoThatThinLayersKeepTheirEdges) {
    Scratch folder;
    const std::string zld = folder.file("d.zld");
    std::vector<std::string> args = {"new", zld, "--layer", "水泥砂浆,0.1"};
    for (int i = 0; i < 12; ++i) {
        args.push_back("--layer");
        args.push_back("水泥砂浆,2700");
    }
    const Result tooWide = Cli(args);
    EXPECT_EQ(tooWide.exitCode, 1);
    EXPECT_NE(tooWide.err.find("构造总厚度应在 0 ~ 30000 mm"), std::string::npos) << tooWide.err;
    EXPECT_FALSE(std::filesystem::exists(zld));

    args.resize(args.size() - 2);
    ASSERT_EQ(Cli(args).exitCode, 0) << "11 layers of 2.7 m and one of 0.1 mm";
    const std::string before = ReadFile(zld);
    const Result wider = Cli({"edit", zld, "--layer-number", "2", "--thickness", "3000"});
    EXPECT_EQ(wider.exitCode, 1);
    EXPECT_NE(wider.err.find("构造总厚度"), std::string::npos) << wider.err;
    EXPECT_TRUE(ReadFile(zld) == before);
    const nlohmann::json shown = ParseJson(Cli({"show", zld, "--json"}));
    EXPECT_NEAR(shown["layers"][0]["thicknessMm"].get<double>(), 0.1, 1e-5);
    EXPECT_NEAR(shown["layers"][11]["thicknessMm"].get<double>(), 2700, 1e-3);
}

// A file whose layer holds a figure outside its bound: every command that opens it says so on
// stderr, `show` still lists it, a calculation refuses it with the bound named, and an edit of
// another layer leaves the figure as the file has it.
TEST(CliBounds, AFileFigureOutsideItsBoundIsNamedAndTheCalculationRefusesIt) {
    Scratch folder;
    const std::string zld = folder.file("d.zld");
    ASSERT_EQ(Cli({"new", zld, "--layer", "水泥砂浆,20", "--layer", "重砂浆粘土砖砌体,240"}).exitCode, 0);
    std::string bytes = ReadFile(zld);
    const float lambda = 900; // the second layer's λ, at byte 2 + 247 + 3 + 28
    std::memcpy(bytes.data() + 2 + 247 + 3 + 28, &lambda, sizeof lambda);
    WriteFile(zld, bytes);
    const std::string named =
        "第 2 层（重砂浆粘土砖砌体）的导热系数 λ应在 0.001 ~ 500 W/(m·K) 之间（输入的是 900）";

    const Result shown = Cli({"show", zld});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_NE(shown.err.find(named), std::string::npos) << shown.err;
    for (const char* command : {"run", "kd"}) {
        SCOPED_TRACE(command);
        const Result refused = Cli({command, zld});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find(named + "。无法计算"), std::string::npos) << refused.err;
    }
    const Result edited = Cli({"edit", zld, "--layer-number", "1", "--thickness", "25"});
    EXPECT_EQ(edited.exitCode, 0) << edited.err;
    EXPECT_EQ(ReadFile(zld).substr(2 + 247 + 3 + 28, 4), bytes.substr(2 + 247 + 3 + 28, 4));
}

// A file whose surface coefficient lies outside its bound: opening it names the figure, and every
// command that calculates with it refuses it in the same words before computing.
TEST(CliBounds, AFileBoundaryFigureOutsideItsBoundIsRefusedByEveryCalculation) {
    Scratch folder;
    const std::string zld = folder.file("d.zld");
    ASSERT_EQ(Cli({"new", zld, "--layer", "水泥砂浆,20", "--layer", "重砂浆粘土砖砌体,240"}).exitCode, 0);
    std::string bytes = ReadFile(zld);
    const float he = 1000; // αe, at byte 8 of the model block
    std::memcpy(bytes.data() + 2 + 2 * 247 + 8, &he, sizeof he);
    WriteFile(zld, bytes);
    const std::string named = "外表面换热系数 αe应在 0.5 ~ 200 W/(m²·K) 之间（输入的是 1000）。";

    const Result shown = Cli({"show", zld});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_NE(shown.err.find(named), std::string::npos) << shown.err;
    const std::vector<std::vector<std::string>> commands = {
        {"run", zld},
        {"kd", zld},
        {"sweep", zld, "--cities", "北京", "--csv", folder.file("s.csv")},
        {"report", zld, "--pdf", folder.file("d.pdf")},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        const Result refused = Cli(command);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find(named), std::string::npos) << refused.err;
        EXPECT_TRUE(refused.out.empty()) << refused.out;
    }
    // A study names the figure in each case it cannot compute.
    const Result sized =
        Cli({"size", zld, "--layer-number", "2", "--city", "重庆", "--checks", "summer", "--json"});
    EXPECT_NE(sized.out.find(named + "无法计算 !"), std::string::npos) << sized.out.substr(0, 400);
    EXPECT_FALSE(std::filesystem::exists(folder.file("s.csv")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("d.pdf")));
    EXPECT_TRUE(ReadFile(zld) == bytes);
}

} // namespace
} // namespace zelvin::clitest
