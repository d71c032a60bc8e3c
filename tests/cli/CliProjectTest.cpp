// A building's envelope from the command line: a six-storey residential building in 北京 with
// walls on four orientations, a roof and a floor over an open passage, built, checked, sized
// and exported; and what the project commands refuse.
#include "CliTestSupport.h"

namespace zelvin::clitest {
namespace {

using nlohmann::json;

void MustRun(const std::vector<std::string>& args) {
    const Result r = Cli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

struct Building {
    Scratch scratch;
    std::string project = scratch.file("house.zelvin-project");

    Building() {
        MustRun({"new", scratch.file("wall.zld"), "--layer", "石灰砂浆,20", "--layer", "钢筋混凝土,200",
                 "--layer", "矿棉岩棉玻璃棉板150,50", "--layer", "水泥砂浆,5"});
        MustRun({"new", scratch.file("roof.zld"), "--layer", "石灰砂浆,20", "--layer", "钢筋混凝土,120",
                 "--layer", "矿棉岩棉玻璃棉板150,50", "--layer", "水泥砂浆,20"});
        MustRun({"new", scratch.file("floor.zld"), "--layer", "水泥砂浆,20", "--layer", "钢筋混凝土,120",
                 "--layer", "矿棉岩棉玻璃棉板150,40", "--layer", "水泥砂浆,5"});
        MustRun({"project", "new", project, "--name", "某住宅楼", "--city", "北京", "--building",
                 "residential", "--storeys", "6"});
        MustRun({"project", "add", project, scratch.file("wall.zld"), "--name", "外墙", "--kind", "wall",
                 "--orientations", "east,south,west,north", "--indoor", "natural"});
        MustRun({"project", "add", project, scratch.file("roof.zld"), "--name", "屋面", "--kind", "roof",
                 "--indoor", "natural"});
        MustRun({"project", "add", project, scratch.file("floor.zld"), "--name", "架空楼板", "--kind",
                 "floor-open", "--indoor", "natural"});
    }
};

const json* Row(const json& construction, const std::string& check, const std::string& orientation = "") {
    for (const json& row : construction["checks"])
        if (row["check"] == check && (orientation.empty() || row.value("orientation", "") == orientation))
            return &row;
    return nullptr;
}

TEST(CliProject, ABuildingIsBuiltCheckedSizedAndCheckedAgain) {
    Building b;
    const json before = ParseJson(Cli({"project", "check", b.project, "--json"}));
    EXPECT_EQ(before["zone"], "2B");
    EXPECT_FALSE(before["passed"].get<bool>());
    ASSERT_EQ(before["constructions"].size(), 3u);
    const json& wall = before["constructions"][0];
    EXPECT_EQ(wall["name"], "外墙");
    EXPECT_EQ(wall["kind"], "wall");
    for (const char* o : {"east", "south", "west", "north"}) {
        const json* summer = Row(wall, "summer", o);
        ASSERT_NE(summer, nullptr) << o;
        EXPECT_NEAR((*summer)["margin"].get<double>(),
                    (*summer)["limit"].get<double>() - (*summer)["value"].get<double>(), 1e-5);
    }
    const json* energy = Row(wall, "energy");
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ((*energy)["value"], wall["K"]);
    EXPECT_EQ((*energy)["limit"], 0.45);
    EXPECT_FALSE((*energy)["passed"].get<bool>());
    EXPECT_NE((*energy)["limitSource"].get<std::string>().find("（转录，未与规范原文核对）"),
              std::string::npos);
    // The roof faces the sky; the floor over the passage has no summer check.
    const json& roof = before["constructions"][1];
    ASSERT_NE(Row(roof, "summer", "roof"), nullptr);
    EXPECT_DOUBLE_EQ((*Row(roof, "energy"))["limit"].get<double>(), 0.3);
    const json& floor = before["constructions"][2];
    EXPECT_EQ(Row(floor, "summer"), nullptr);
    ASSERT_NE(Row(floor, "winter"), nullptr);
    EXPECT_DOUBLE_EQ((*Row(floor, "energy"))["limit"].get<double>(), 0.45);

    // Each construction's insulation sized and saved, then the whole project passes.
    const struct {
        const char* file;
        const char* kind;
        double thickness;
    } sized[] = {{"wall.zld", "wall", 90}, {"roof.zld", "roof", 140}, {"floor.zld", "floor-open", 90}};
    for (const auto& s : sized) {
        const Result r = Cli({"size",           b.scratch.file(s.file),
                              "--layer-number", "3",
                              "--city",         "北京",
                              "--kind",         s.kind,
                              "--indoor",       "natural",
                              "--building",     "residential",
                              "--storeys",      "6",
                              "--zone",         "2B",
                              "--max",          "200",
                              "--save",         b.scratch.file(s.file),
                              "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const json j = ParseJson(r);
        EXPECT_EQ(j["layerNumber"], 3);
        EXPECT_EQ(j["thickness"], s.thickness) << s.file;
        ASSERT_EQ(j["steps"].size(), 20u);
        EXPECT_EQ(j["steps"][0]["thickness"], 10.0);
        for (const json& step : j["steps"])
            EXPECT_EQ(step["passed"].get<bool>(), step["thickness"].get<double>() >= s.thickness) << s.file;
    }
    const json after = ParseJson(Cli({"project", "check", b.project, "--json"}));
    EXPECT_TRUE(after["passed"].get<bool>()) << after.dump(1);

    const Result text = Cli({"project", "check", b.project});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* part :
         {"气候区：寒冷B区（2B）", "外墙（外墙）", "夏季隔热（西）", "节能限值", "结论：全部满足"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;
}

TEST(CliProject, ShowListsTheConstructionsAndRemoveTakesOneOut) {
    Building b;
    const json shown = ParseJson(Cli({"project", "show", b.project, "--json"}));
    EXPECT_EQ(shown["city"], "北京");
    EXPECT_EQ(shown["storeys"], 6);
    ASSERT_EQ(shown["constructions"].size(), 3u);
    EXPECT_EQ(shown["constructions"][0]["section"], "wall.zld");
    EXPECT_EQ(shown["constructions"][0]["orientations"], json({"east", "south", "west", "north"}));
    EXPECT_TRUE(shown["constructions"][1]["K"].is_number());
    MustRun({"project", "remove", b.project, "屋面"});
    const json left = ParseJson(Cli({"project", "show", b.project, "--json"}));
    ASSERT_EQ(left["constructions"].size(), 2u);
    EXPECT_EQ(left["constructions"][1]["name"], "架空楼板");
}

TEST(CliProject, SetAndEditChangeTheProjectAndAConstructionAfterTheyWereMade) {
    Building b;
    MustRun({"project", "set", b.project, "--name", "某办公楼", "--city", "上海", "--building", "public-a",
             "--shape-factor", "0.35", "--designer", "李四"});
    MustRun({"project", "edit", b.project, "外墙", "--rename", "南外墙", "--orientations", "south,west",
             "--indoor", "ac"});
    MustRun({"project", "edit", b.project, "架空楼板", "--kind", "wall"});
    const json shown = ParseJson(Cli({"project", "show", b.project, "--json"}));
    EXPECT_EQ(shown["project"]["name"], "某办公楼");
    EXPECT_EQ(shown["project"]["designer"], "李四");
    EXPECT_EQ(shown["city"], "上海");
    EXPECT_NE(shown["zone"], "2B") << "the zone follows the new city";
    EXPECT_EQ(shown["building"], "public-a");
    EXPECT_EQ(shown["storeys"], 6) << "a field not named stays";
    EXPECT_DOUBLE_EQ(shown["shapeFactor"].get<double>(), 0.35);
    const json& wall = shown["constructions"][0];
    EXPECT_EQ(wall["name"], "南外墙");
    EXPECT_EQ(wall["orientations"], json({"south", "west"}));
    EXPECT_EQ(wall["indoor"], "ac");
    EXPECT_EQ(wall["section"], "wall.zld");
    // A kind changed without orientations faces the new kind's own.
    EXPECT_EQ(shown["constructions"][2]["orientations"], json({"east", "south", "west", "north"}));

    // The checks follow: the summer check runs for the two orientations left.
    const json checked = ParseJson(Cli({"project", "check", b.project, "--json"}));
    int summer = 0;
    for (const json& row : checked["constructions"][0]["checks"])
        if (row["check"] == "summer") {
            ++summer;
            EXPECT_TRUE(row["orientation"] == "south" || row["orientation"] == "west") << row;
        }
    EXPECT_EQ(summer, 2);
}

// A 1 m strip of a 1-D wall against a flanking U of 2: ψ = 1 / 0.37 − 2 exactly.
constexpr const char* kStripBridge = R"({"format": 1, "materials": {"m": 1.0},
  "solids": [{"material": "m", "x": 0, "y": 0, "width": 200, "height": 1000}],
  "environments": [
    {"name": "室内", "temperature": 20, "surfaceResistance": 0.13, "x": 200, "y": 0, "width": 100, "height": 1000},
    {"name": "室外", "temperature": -10, "surfaceResistance": 0.04, "x": -100, "y": 0, "width": 100, "height": 1000}],
  "flanking": [{"between": ["室内", "室外"], "U": 2.0, "length": 1000}]})";

TEST(CliProject, BridgesOfAConstructionGiveTheMeanKTheEnergyLimitIsHeldTo) {
    Building b;
    WriteFile(b.scratch.file("strip.zelvin-bridge.json"), kStripBridge);
    MustRun({"project", "edit", b.project, "外墙", "--area", "200"});
    MustRun({"project", "bridge-add", b.project, "外墙", "--name", "条", "--file",
             b.scratch.file("strip.zelvin-bridge.json"), "--length", "50"});
    MustRun({"project", "bridge-add", b.project, "外墙", "--name", "楼板", "--template", "slab-wrapped",
             "--parameters", "slabThickness=150,wrapThickness=30", "--per-area", "0.3"});
    const json stored = json::parse(ReadFile(b.project));
    const json& bridges = stored["constructions"][0]["bridges"];
    ASSERT_EQ(bridges.size(), 2u);
    EXPECT_EQ(bridges[0]["file"], "strip.zelvin-bridge.json"); // relative to the project's folder
    EXPECT_EQ(bridges[1]["parameters"]["wrapThickness"], 30.0);

    const json checked = ParseJson(Cli({"project", "check", b.project, "--json"}));
    const json& wall = checked["constructions"][0];
    ASSERT_EQ(wall["bridges"].size(), 2u);
    const json& strip = wall["bridges"][0];
    const json& slab = wall["bridges"][1];
    EXPECT_NEAR(strip["psi"].get<double>(), 1 / 0.37 - 2.0, 1e-6);
    EXPECT_DOUBLE_EQ(strip["lengthPerArea"].get<double>(), 0.25);
    ASSERT_TRUE(slab["psi"].is_number()) << slab.dump();
    EXPECT_GT(slab["psi"].get<double>(), 0);
    const double km =
        wall["K"].get<double>() + strip["psi"].get<double>() * 0.25 + slab["psi"].get<double>() * 0.3;
    EXPECT_NEAR(wall["Km"].get<double>(), km, 1e-5);
    const json* energy = Row(wall, "energy");
    ASSERT_NE(energy, nullptr);
    EXPECT_NEAR((*energy)["value"].get<double>(), km, 1e-5);
    EXPECT_FALSE((*energy)["passed"].get<bool>());
    EXPECT_NE((*energy)["valueBasis"].get<std::string>().find("GB 50189-2015"), std::string::npos);
    // The roof has no bridges: its row is K's.
    EXPECT_TRUE(checked["constructions"][1]["Km"].is_null());

    const Result text = Cli({"project", "check", b.project});
    EXPECT_NE(text.out.find("K_m = "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("热桥 条（文件 strip.zelvin-bridge.json）  ψ = 0.703"), std::string::npos)
        << text.out;
    const json shown = ParseJson(Cli({"project", "show", b.project, "--json"}));
    EXPECT_EQ(shown["constructions"][0]["bridges"][1]["template"], "slab-wrapped");
    EXPECT_DOUBLE_EQ(shown["constructions"][0]["area"].get<double>(), 200);

    MustRun({"project", "bridge-remove", b.project, "外墙", "条"});
    const json after = json::parse(ReadFile(b.project));
    ASSERT_EQ(after["constructions"][0]["bridges"].size(), 1u);
    EXPECT_EQ(after["constructions"][0]["bridges"][0]["name"], "楼板");
}

TEST(CliProject, RefusalsChangeNothing) {
    Building b;
    const std::string saved = ReadFile(b.project);
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"project", "new", b.project, "--name", "x", "--city", "北京", "--building", "residential"},
         1,
         "already exists"},
        {{"project", "add", b.project, b.scratch.file("wall.zld"), "--name", "外墙", "--kind", "wall"},
         1,
         "already has a construction named"},
        {{"project", "add", b.project, b.scratch.file("wall.zld"), "--name", "w2", "--kind", "door"},
         2,
         "--kind must be one of"},
        {{"project", "add", b.project, b.scratch.file("wall.zld"), "--name", "w2", "--kind", "roof",
          "--orientations", "east"},
         2,
         "屋面的朝向"},
        {{"project", "add", b.project, b.scratch.file("missing.zld"), "--name", "w2", "--kind", "wall"},
         1,
         "missing"},
        {{"project", "remove", b.project, "地下室"}, 1, "no construction named"},
        {{"project", "set", b.project}, 2, "needs at least one field"},
        {{"project", "set", b.project, "--storeys", "0"}, 2, "--storeys"},
        {{"project", "set", b.project, "--name", "x", "--shape-factor", "9"}, 2, "--shape-factor"},
        {{"project", "set", b.project, "--name", "x", "--city", "不存在"}, 1, "no city"},
        {{"project", "set", b.project, "--building", "castle"}, 2, "--building"},
        {{"project", "edit", b.project, "外墙"}, 2, "needs at least one of"},
        {{"project", "edit", b.project, "地下室", "--indoor", "ac"}, 1, "no construction named"},
        {{"project", "edit", b.project, "外墙", "--rename", "屋面"}, 1, "已有名为"},
        {{"project", "edit", b.project, "外墙", "--rename", ""}, 1, "不能为空"},
        {{"project", "edit", b.project, "外墙", "--kind", "roof", "--orientations", "east"}, 1, "屋面的朝向"},
        {{"project", "edit", b.project, "外墙", "--orientations", "east,east"}, 1, "重复"},
        {{"project", "edit", b.project, "外墙", "--orientations", "up"}, 2, "--orientations"},
        {{"project", "edit", b.project, "外墙", "--kind", "door"}, 2, "--kind must be one of"},
        {{"project", "edit", b.project, "外墙", "--indoor", "hot"}, 2, "--indoor"},
        {{"project", "frobnicate", b.project}, 2, "'project' takes"},
        {{"project", "bridge-add", b.project, "外墙", "--name", "x", "--template", "slab"}, 2, "--per-area"},
        {{"project", "bridge-add", b.project, "外墙", "--name", "x", "--per-area", "1"},
         2,
         "exactly one of --file"},
        {{"project", "bridge-add", b.project, "外墙", "--name", "x", "--template", "lintel", "--per-area",
          "1"},
         2,
         "--template must be one of"},
        {{"project", "bridge-add", b.project, "外墙", "--name", "x", "--template", "slab", "--parameters",
          "slabDepth=0", "--per-area", "1"},
         1,
         "slabDepth"},
        {{"project", "bridge-add", b.project, "外墙", "--name", "x", "--template", "slab", "--parameters",
          "slabDepth", "--per-area", "1"},
         1,
         "键=值"},
        {{"project", "bridge-add", b.project, "外墙", "--name", "x", "--template", "slab", "--per-area",
          "-1"},
         2,
         "--per-area"},
        {{"project", "bridge-add", b.project, "外墙", "--name", "x", "--template", "slab", "--length", "12"},
         1,
         "构造须有面积"},
        {{"project", "bridge-add", b.project, "外墙", "--name", "x", "--file", b.scratch.file("wall.zld"),
          "--per-area", "1"},
         1,
         "wall.zld"},
        {{"project", "bridge-add", b.project, "地下室", "--name", "x", "--template", "slab", "--per-area",
          "1"},
         1,
         "no construction named"},
        {{"project", "bridge-remove", b.project, "外墙", "x"}, 1, "has no bridge named"},
        {{"project", "edit", b.project, "外墙", "--area", "0"}, 2, "--area"},
        {{"project", "new", b.scratch.file("n.zelvin-project"), "--name", "x", "--city", "不存在",
          "--building", "residential"},
         1,
         "no city"},
        {{"size", b.scratch.file("wall.zld"), "--layer-number", "9", "--city", "北京"},
         1,
         "there is no layer 9"},
        {{"size", b.scratch.file("wall.zld"), "--layer-number", "3", "--city", "北京", "--step", "0"},
         2,
         "--step"},
        {{"size", b.scratch.file("wall.zld"), "--layer-number", "3", "--city", "北京", "--checks", "wind"},
         2,
         "--checks"},
    };
    for (const auto& c : cases) {
        const Result r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1] << " " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(b.project), saved);
    }
    EXPECT_FALSE(std::filesystem::exists(b.scratch.file("n.zelvin-project")));
}

} // namespace
} // namespace zelvin::clitest
