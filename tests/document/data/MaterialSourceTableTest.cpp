#include "document/data/MaterialSourceTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelvin {
namespace {

constexpr const char* kTable =
    "# comment\n"
    "group,name,conductivity,density,specific_heat,correction_factor,correction_use,source,note\n"
    "混凝土,钢筋混凝土,1.74,2500,0.92,,,old-table,\n"
    "保温材料,挤塑聚苯板XPS,0.030,35,1.38,1.10,室外,old-table;P2;B2,密度取中值\n"
    "保温材料,岩棉板甲,0.040,100,1.22,,,P5,\n"
    "保温材料,岩棉板乙,0.041,120,1.22,,,P6,\n"
    "坏行,只有名称\n";

TEST(MaterialSourceTableTest, FindsARowByItsNameOrAnUnambiguousCutName) {
    MaterialSourceTable table;
    std::istringstream in(kTable);
    const DataFileStatus status = table.Read(in);
    EXPECT_EQ(status.state, DataFileState::damaged);
    EXPECT_NE(status.message.find("第 7 行"), std::string::npos) << status.message;
    ASSERT_NE(table.Find("挤塑聚苯板XPS"), nullptr);
    EXPECT_EQ(table.Find("挤塑聚苯板XPS")->sources, "old-table;P2;B2");
    EXPECT_EQ(table.Find("挤塑聚苯板XPS")->note, "密度取中值");
    ASSERT_NE(table.Find("钢筋混"), nullptr) << "a name the library cut";
    EXPECT_EQ(table.Find("岩棉板"), nullptr) << "two rows start with it";
    EXPECT_EQ(table.Find("木材"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

TEST(MaterialSourceTableTest, SourceAndConfidenceInWords) {
    struct Case {
        const char* ids;
        const char* source;
        const char* confidence;
    };
    const Case cases[] = {
        {"old-table", "GB 50176-93 材料表（旧版）", "旧版规范数值，未与 GB 50176-2016 表B.1 核对"},
        {"old-table;P2;B2",
         "GB 50176-93 材料表（旧版）；公开资料 P2（见 materials-sources.md）；修正系数 a：GB 50176-2016 "
         "表B.2（公开 OCR 文本）",
         "二手公开资料，未与 GB 50176-2016 表B.1 核对"},
        {"P5;P7", "公开资料 P5、P7（见 materials-sources.md）",
         "二手公开资料，未与 GB 50176-2016 表B.1 核对"},
        {"", "未注明", "无来源记录"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaterialSourceTable::SourceText(c.ids), c.source) << c.ids;
        EXPECT_EQ(MaterialSourceTable::ConfidenceText(c.ids), c.confidence) << c.ids;
    }
}

TEST(MaterialSourceTableTest, AMissingFileSaysSo) {
    MaterialSourceTable table;
    const DataFileStatus status = table.Load("/nonexistent/materials.csv");
    EXPECT_EQ(status.state, DataFileState::missing);
    EXPECT_NE(status.message.find("/nonexistent/materials.csv"), std::string::npos);
}

} // namespace
} // namespace zelvin
