#include "document/io/ProjectFile.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

Project Sample() {
    Project p;
    p.name = "某住宅楼";
    p.designer = "张三";
    p.city = "北京";
    p.building = BuildingType::Residential;
    p.storeys = 6;
    p.shapeFactor = 0.28;
    ProjectConstruction wall;
    wall.name = "外墙";
    wall.kind = ConstructionKind::Wall;
    wall.orientations = {1, 3};
    wall.indoorCondition = 0;
    wall.section = "sections/wall.zld";
    wall.limit = TypedLimit{0.4, "地方标准"};
    wall.area = 240;
    ProjectBridge slab;
    slab.name = "楼板";
    slab.templateKey = "slab-wrapped";
    slab.parameters = {{"slabThickness", 150}, {"wrapThickness", 30}};
    slab.lengthPerArea = 0.35;
    ProjectBridge column;
    column.name = "柱";
    column.file = "column.zelvin-bridge.json";
    column.length = 48;
    wall.bridges = {slab, column};
    ProjectConstruction floor;
    floor.name = "架空楼板";
    floor.kind = ConstructionKind::FloorOpen;
    floor.section = "floor.zld";
    p.constructions = {wall, floor};
    p.unknown["later"] = {{"kept", true}};
    return p;
}

TEST(ProjectFile, WhatIsWrittenReadsBackTheSameUnknownKeysIncluded) {
    const Project p = Sample();
    const std::string bytes = ProjectFile::Serialize(p);
    EXPECT_EQ(bytes.rfind("{\n  \"format\": 1,", 0), 0u) << bytes;
    Project back;
    const FileStatus s = ProjectFile::Parse(bytes, "p.zelvin-project", back);
    ASSERT_TRUE(s) << s.message;
    EXPECT_EQ(back, p);
}

TEST(ProjectFile, AWallWithoutOrientationsFacesAllFourARoofTheSky) {
    Project p;
    const std::string text = R"({"format": 1, "city": "北京", "building": "public-a", "constructions": [
        {"name": "w", "kind": "wall", "section": "w.zld"},
        {"name": "r", "kind": "roof", "section": "r.zld", "indoor": "ac"}]})";
    ASSERT_TRUE(ProjectFile::Parse(text, "p", p));
    EXPECT_EQ(p.building, BuildingType::PublicA);
    EXPECT_EQ(p.constructions[0].orientations, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(p.constructions[0].indoorCondition, 1);
    EXPECT_EQ(p.constructions[1].orientations, (std::vector<int>{4}));
    EXPECT_EQ(p.constructions[1].indoorCondition, 0);
}

TEST(ProjectFile, ADamagedFileIsRefusedWithItsFaultAndChangesNothing) {
    const std::string head = R"({"format": 1, "city": "北京", "building": "residential", )";
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"not json", "不是有效的 JSON"},
        {"[1, 2]", "顶层不是 JSON 对象"},
        {R"({"city": "北京"})", "缺少 \"format\""},
        {R"({"format": 2})", "较新的版本"},
        {R"({"format": "1"})", "不是正整数"},
        {R"({"format": 1, "building": "hotel"})", "建筑类型“hotel”"},
        {head + R"("storeys": 0})", "\"storeys\""},
        {head + R"("shapeFactor": -1})", "\"shapeFactor\""},
        {head + R"("project": {"name": 3}})", "\"project\" 中\"name\" 项不是文字"},
        {head + R"("constructions": {}})", "不是列表"},
        {head + R"("constructions": [{"name": "w", "kind": "wall"}]})", "第 1 个构造缺少 \"section\""},
        {head + R"("constructions": [{"name": "w", "kind": "door", "section": "w.zld"}]})", "类型“door”"},
        {head +
             R"("constructions": [{"name": "w", "kind": "wall", "section": "w.zld", "orientations": ["roof"]}]})",
         "东、南、西、北"},
        {head +
             R"("constructions": [{"name": "w", "kind": "wall", "section": "w.zld", "orientations": ["east", "east"]}]})",
         "重复"},
        {head +
             R"("constructions": [{"name": "f", "kind": "floor-open", "section": "f.zld", "orientations": ["east"]}]})",
         "不设朝向"},
        {head + R"("constructions": [{"name": "w", "kind": "wall", "section": "w.zld", "indoor": "hot"}]})",
         "室内条件"},
        {head +
             R"("constructions": [{"name": "w", "kind": "wall", "section": "w.zld", "limit": {"value": 0}}]})",
         "\"limit\""},
        {head + R"("constructions": [{"name": "w", "kind": "wall", "section": "a.zld"},
                                      {"name": "w", "kind": "roof", "section": "b.zld"}]})",
         "构造名称“w”重复"},
        {head + R"("constructions": [{"name": "w", "kind": "wall", "section": "w.zld", "area": -3}]})",
         "\"area\" 项不是 0 到"},
        {head + R"("constructions": [{"name": "w", "kind": "wall", "section": "w.zld", "bridges": {}}]})",
         "\"bridges\" 项不是热桥的列表"},
    };
    // The bridges of one wall, each fault in turn.
    const std::string wall = head + R"("constructions": [{"name": "w", "kind": "wall", "section": "w.zld", )";
    const std::string bridgeCases[][2] = {
        {R"("bridges": [{"name": "b", "lengthPerArea": 1}])", "第 1 个热桥须给出 \"file\""},
        {R"("bridges": [{"name": "b", "file": "b.json", "template": "slab", "lengthPerArea": 1}])",
         "二者之一"},
        {R"("bridges": [{"name": "b", "template": "lintel", "lengthPerArea": 1}])", "模板“lintel”不认识"},
        {R"("bridges": [{"name": "b", "template": "slab", "parameters": {"slabDepth": 0}, "lengthPerArea": 1}])",
         "slabDepth 须在 1 至 20000 之间"},
        {R"("bridges": [{"name": "b", "template": "slab", "parameters": {"colour": 1}, "lengthPerArea": 1}])",
         "模板参数“colour”不认识"},
        {R"("bridges": [{"name": "b", "file": "b.json", "parameters": {"slabDepth": 9}, "lengthPerArea": 1}])",
         "\"parameters\" 项须是模板参数"},
        {R"("bridges": [{"name": "b", "template": "slab"}])", "\"lengthPerArea\"（每平方米构造的热桥长度）"},
        {R"("bridges": [{"name": "b", "template": "slab", "lengthPerArea": 1, "length": 2}])", "二者之一"},
        {R"("bridges": [{"name": "b", "template": "slab", "lengthPerArea": 0}])", "\"lengthPerArea\" 项不是"},
        {R"("bridges": [{"name": "b", "template": "slab", "length": 12}])", "构造须有面积"},
        {R"("bridges": [{"name": "b", "template": "slab", "lengthPerArea": 1},
                        {"name": "b", "template": "column", "lengthPerArea": 1}])",
         "热桥名称“b”重复"},
    };
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& c : cases)
        all.emplace_back(c.text, c.says);
    for (const auto& c : bridgeCases)
        all.emplace_back(wall + c[0] + "}]}", c[1]);
    for (const auto& [text, says] : all) {
        Project p = Sample();
        const FileStatus s = ProjectFile::Parse(text, "p.zelvin-project", p);
        EXPECT_FALSE(s) << text;
        EXPECT_NE(s.message.find("工程文件“p.zelvin-project”无法读入"), std::string::npos) << s.message;
        EXPECT_NE(s.message.find(says), std::string::npos) << text << "\n" << s.message;
        EXPECT_EQ(p, Sample());
    }
}

TEST(ProjectFile, ABridgesLengthIsCountedPerAreaOfItsConstruction) {
    const ProjectConstruction wall = Sample().constructions[0];
    EXPECT_EQ(wall.LengthPerArea(wall.bridges[0]), 0.35);
    EXPECT_DOUBLE_EQ(*wall.LengthPerArea(wall.bridges[1]), 48.0 / 240.0);
    ProjectConstruction noArea = wall;
    noArea.area.reset();
    EXPECT_FALSE(noArea.LengthPerArea(noArea.bridges[1]));
    std::string why;
    EXPECT_FALSE(BridgesFit(noArea, why));
    EXPECT_NE(why.find("热桥“柱”给出的是总长"), std::string::npos) << why;
}

TEST(ProjectFile, SectionsAreKeptRelativeToTheProjectsFolder) {
    EXPECT_EQ(ProjectFile::RelativeSectionPath("/a/b/p.zelvin-project", "/a/c/w.zld"), "../c/w.zld");
    EXPECT_EQ(ProjectFile::RelativeSectionPath("/a/b/p.zelvin-project", "/a/b/w.zld"), "w.zld");
    ProjectConstruction c;
    c.section = "../c/w.zld";
    EXPECT_EQ(ProjectFile::SectionPath("/a/b/p.zelvin-project", c), "/a/b/../c/w.zld");
    EXPECT_EQ(ProjectFile::SectionPath("p.zelvin-project", c), "./../c/w.zld");
}

TEST(ProjectFile, AMissingFileIsRefusedByName) {
    Project p;
    const FileStatus s = ProjectFile::Read("/nonexistent/p.zelvin-project", p);
    EXPECT_FALSE(s);
    EXPECT_NE(s.message.find("/nonexistent/p.zelvin-project"), std::string::npos);
}

} // namespace
} // namespace zelvin
