// The project's sheet lists a construction's bridges with their ψ and the mean K it is checked by.
#include "document/sheet/ProjectSheetBuilder.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

ConstructionResult WallWithBridges() {
    ConstructionResult r;
    r.name = "外墙";
    r.kind = ConstructionKind::Wall;
    r.ok = true;
    r.K = 0.400;
    r.D = 3.1;
    ConstructionBridge slab;
    slab.name = "楼板";
    slab.source = "模板 楼板（楼板端部包覆保温）";
    slab.lengthPerArea = 0.35;
    slab.figures.ok = true;
    slab.figures.psi = 0.2;
    slab.figures.minimumSurfaceTemperature = 16.25;
    slab.figures.fRsi = 0.875;
    ConstructionBridge lost;
    lost.name = "窗口";
    lost.source = "文件 reveal.zelvin-bridge.json";
    lost.lengthPerArea = 0.5;
    lost.error = "文件不存在";
    r.bridges = {slab, lost};
    CheckRow energy;
    energy.check = CheckKind::Energy;
    energy.text = "热桥“窗口”：文件不存在；平均传热系数无法求出。";
    energy.limit = 0.45;
    energy.valueBasis = "平均传热系数 K_m = K + Σψ·l/A：依据";
    r.checks = {energy};
    return r;
}

TEST(ProjectSheet, AConstructionsChapterListsItsBridgesAndTheBasisNamesTheMeanK) {
    Project p;
    p.name = "某住宅楼";
    p.city = "北京";
    const ConstructionResult wall = WallWithBridges();
    ConstructionResult roof;
    roof.name = "屋面";
    roof.kind = ConstructionKind::Roof;
    roof.ok = true;
    roof.K = 0.3;
    ProjectSheetInputs in;
    in.project = &p;
    in.parts = {{&wall, nullptr, ""}, {&roof, nullptr, ""}};
    const CalculationSheet sheet = BuildProjectSheet(in);

    const SheetSection* chapter = sheet.Section("construction-1");
    ASSERT_NE(chapter, nullptr);
    const SheetTable* table = nullptr;
    for (const SheetBlock& b : chapter->blocks)
        if (const auto* t = std::get_if<SheetTable>(&b))
            table = t;
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[0], (std::vector<std::string>{"楼板", "模板 楼板（楼板端部包覆保温）", "0.200",
                                                        "0.350", "0.070", "16.25", "0.875"}));
    EXPECT_EQ(table->rows[1][2], "—") << "a bridge without ψ shows none";
    const std::string text = sheet.PlainText();
    EXPECT_NE(text.find("热桥“窗口”：文件不存在。"), std::string::npos) << text;
    EXPECT_NE(text.find("7. 列有热桥的构造，节能限值按平均传热系数"), std::string::npos);
    EXPECT_NE(text.find("平均传热系数 K_m = K + Σψ·l/A：依据"), std::string::npos)
        << "the clause under the summary";
    // A construction without bridges keeps its chapter as it was.
    const SheetSection* roofChapter = sheet.Section("construction-2");
    ASSERT_NE(roofChapter, nullptr);
    for (const SheetBlock& b : roofChapter->blocks)
        EXPECT_FALSE(std::holds_alternative<SheetTable>(b));
}

TEST(ProjectSheet, WithoutBridgesTheBasisHasNoMeanKParagraph) {
    Project p;
    ConstructionResult roof;
    roof.name = "屋面";
    roof.ok = true;
    ProjectSheetInputs in;
    in.project = &p;
    in.parts = {{&roof, nullptr, ""}};
    EXPECT_EQ(BuildProjectSheet(in).PlainText().find("K_m"), std::string::npos);
}

} // namespace
} // namespace zelvin
