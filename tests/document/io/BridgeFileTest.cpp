// The bridge file: what it reads, what it refuses (with the reason), and that what it writes
// reads back as the same model.
#include "document/io/BridgeFile.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

const char* kWall = R"({"format": 1,
 "materials": {"钢筋混凝土": 1.74, "模塑聚苯板EPS": {"library": true}},
 "solids": [{"material": "模塑聚苯板EPS", "x": 0, "y": 0, "width": 80, "height": 500},
            {"material": "钢筋混凝土", "x": 80, "y": 0, "width": 200, "height": 500}],
 "environments": [{"name": "室内", "temperature": 20, "surfaceResistance": 0.13, "relativeHumidity": 55,
                   "x": 280, "y": 0, "width": 500, "height": 500},
                  {"name": "室外", "temperature": -10, "surfaceResistance": 0.04, "x": -500, "y": 0, "width": 500, "height": 500}],
 "probes": [{"x": 100, "y": 250}],
 "flanking": [{"between": ["室内", "室外"], "U": 0.45, "length": 500}]
})";

std::optional<BridgeLibraryMaterial> Library(const std::string& name) {
    if (name == "模塑聚苯板EPS")
        return BridgeLibraryMaterial{0.041, 1.2};
    return std::nullopt;
}

TEST(BridgeFile, ReadsTheModelWithTheLibrarysCorrectedConductivity) {
    BridgeModel m;
    const FileStatus status = ParseBridgeFile(kWall, "wall", Library, m);
    ASSERT_TRUE(status) << status.message;
    ASSERT_EQ(m.materials.size(), 2u);
    EXPECT_DOUBLE_EQ(m.materials[0].conductivity, 1.74);
    EXPECT_TRUE(m.materials[1].fromLibrary);
    EXPECT_DOUBLE_EQ(m.materials[1].conductivity, 1.2 * 0.041);
    ASSERT_EQ(m.solids.size(), 2u);
    EXPECT_EQ(m.solids[0].material, 1);
    EXPECT_DOUBLE_EQ(m.solids[1].box.width, 200);
    EXPECT_EQ(m.environments[0].relativeHumidity, 55);
    EXPECT_FALSE(m.environments[1].relativeHumidity);
    ASSERT_EQ(m.flanking.size(), 1u);
    EXPECT_DOUBLE_EQ(m.flanking[0].u, 0.45);
    ASSERT_EQ(m.probes.size(), 1u);

    // Written and read again: the same model, the library material still from the library.
    BridgeModel again;
    ASSERT_TRUE(ParseBridgeFile(SerializeBridgeModel(m), "again", Library, again));
    EXPECT_EQ(SerializeBridgeModel(again), SerializeBridgeModel(m));
    EXPECT_NE(SerializeBridgeModel(m).find(R"("模塑聚苯板EPS": {)"), std::string::npos);
}

TEST(BridgeFile, RefusesADamagedFileWithTheReasonAndKeepsTheModel) {
    struct Case {
        std::string text;
        const char* says;
    };
    const std::string wall = kWall;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = wall;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const Case cases[] = {
        {"", "不是有效的 JSON"},
        {"[1, 2]", "顶层不是 JSON 对象"},
        {R"({"materials": {}})", "缺少 \"format\""},
        {replaced(R"("format": 1)", R"("format": 2)"), "格式 2"},
        {replaced(R"("x": 80)", R"("x": "80")"), "第 2 个实体的 \"x\" 不是数"},
        {replaced(R"("material": "钢筋混凝土")", R"("material": "砖")"), "“砖”不在 \"materials\" 中"},
        {replaced(R"("钢筋混凝土": 1.74)", R"("钢筋混凝土": -1)"), "导热系数"},
        {replaced(R"("钢筋混凝土": 1.74)", R"("钢筋混凝土": {"library": true})"), "不在材料库中"},
        {replaced(R"("surfaceResistance": 0.04)", R"("surfaceResistance": -0.04)"), "表面换热阻"},
        {replaced(R"("between": ["室内", "室外"])", R"("between": ["室内", "阳台"])"), "阳台"},
        {replaced(R"("between": ["室内", "室外"])", R"("between": "室内")"), "\"between\""},
        {replaced(R"("width": 200)", R"("width": 0)"), "宽度和高度"},
        {replaced(R"("relativeHumidity": 55)", R"("relativeHumidity": 150)"), "相对湿度"},
    };
    for (const Case& c : cases) {
        BridgeModel m;
        m.materials = {{"kept", 1.0}};
        const FileStatus status = ParseBridgeFile(c.text, "f.zelvin-bridge.json", Library, m);
        EXPECT_FALSE(status) << c.text;
        EXPECT_NE(status.message.find("f.zelvin-bridge.json"), std::string::npos) << status.message;
        EXPECT_NE(status.message.find(c.says), std::string::npos) << c.says << " / " << status.message;
        ASSERT_EQ(m.materials.size(), 1u);
        EXPECT_EQ(m.materials[0].name, "kept");
    }
}

} // namespace
} // namespace zelvin
