#include "document/WinterCheck.h"
#include "document/data/VapourPermeabilityTable.h"
#include "document/data/WinterClimate.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelvin {
namespace {

const char* kHeader = "name,zone,t_heating,rh_winter,heating_days,t_heating_mean,source\n";

TEST(WinterClimate, ReadsTheRowsAndFindsACityByNameOrPosition) {
    std::istringstream in(std::string(kHeader) + "甲,,-7.6,44,123,-0.7,src\n乙,2A,8.0,72,0,,\"a, b\"\n");
    WinterClimate c;
    ASSERT_TRUE(c.Read(in).ok());
    ASSERT_EQ(c.cities().size(), 2u);
    const WinterCity* b = c.Find("乙");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zone, "2A");
    EXPECT_EQ(b->heatingDays, 0);
    EXPECT_FALSE(b->heatingMeanTemperature);
    EXPECT_EQ(b->source, "a, b");
    EXPECT_EQ(c.Find("0"), &c.cities()[0]);
    EXPECT_EQ(c.Find("2"), nullptr);
    EXPECT_EQ(c.Find("丙"), nullptr);
}

TEST(WinterClimate, ADamagedRowIsLeftOutAndNamed) {
    const char* rows[] = {
        "丙,,cold,44,123,-0.7,x\n",  // not a number
        "丙,,-7.6,144,123,-0.7,x\n", // humidity above 100
        "丙,,-7.6,44,12.5,-0.7,x\n", // days not whole
        "丙,,-7.6,44\n",             // cut short
        "丙,,-7.6,44,123,1e999,x\n", // not finite
        ",,-7.6,44,123,-0.7,x\n",    // no name
    };
    for (const char* row : rows) {
        std::istringstream in(std::string(kHeader) + "甲,,-7.6,44,123,-0.7,src\n" + row);
        WinterClimate c;
        const DataFileStatus status = c.Read(in);
        EXPECT_TRUE(status.damaged()) << row;
        EXPECT_NE(status.message.find("第 3 行"), std::string::npos) << status.message;
        EXPECT_EQ(c.cities().size(), 1u) << row;
    }
}

TEST(WinterClimate, AMissingTableRefusesTheChecks) {
    WinterData data;
    std::string error;
    EXPECT_FALSE(LoadWinterData("/nonexistent-folder/", data, error));
    EXPECT_NE(error.find("cities-winter.csv"), std::string::npos) << error;
}

TEST(VapourPermeabilityTable, BlankFiguresAreLeftOutAndBadOnesMakeTheTableDamaged) {
    std::istringstream in("group,name,mu\n混凝土,钢筋混凝土,0.158,x\n砂浆,保温砂浆,,x\n砂浆,坏值,-1\n");
    VapourPermeabilityTable t;
    const DataFileStatus status = t.Read(in);
    EXPECT_TRUE(status.damaged());
    EXPECT_EQ(status.message, "materials-vapour.csv 第 4 行无法读取，该行已略去。");
    EXPECT_EQ(t.Find("钢筋混凝土"), 0.158);
    EXPECT_FALSE(t.Find("保温砂浆"));
    EXPECT_FALSE(t.Find("坏值"));
}

TEST(VapourPermeabilityTable, SheetRowsGiveHAndADamagedOneIsNamedAndLeftOut) {
    const std::string header = "# a comment\nname,thickness_mm,H\n";
    const struct {
        const char* rows;
        const char* message; // empty: the table reads whole
    } cases[] = {
        {"纸板,,16.0\r\n石膏板,,120\n", ""},
        {"纸板,,16.0\n石膏板,,-1\n", "vapour-resistance-sheets.csv 第 4 行无法读取，该行已略去。"},
        {"纸板,,16.0\n石膏板,,\n", "vapour-resistance-sheets.csv 第 4 行无法读取，该行已略去。"},
        {"纸板,,16.0\n,,5\n", "vapour-resistance-sheets.csv 第 4 行无法读取，该行已略去。"},
        {"纸板,,16.0\n石膏板,,1e999\n", "vapour-resistance-sheets.csv 第 4 行无法读取，该行已略去。"},
        {"纸板,,16.0\n石膏板\n", "vapour-resistance-sheets.csv 第 4 行无法读取，该行已略去。"},
    };
    for (const auto& c : cases) {
        std::istringstream in(header + c.rows);
        VapourPermeabilityTable t;
        const DataFileStatus status = t.ReadSheets(in);
        EXPECT_EQ(status.message, c.message) << c.rows;
        EXPECT_EQ(status.ok(), std::string(c.message).empty()) << c.rows;
        EXPECT_EQ(t.SheetResistance("纸板"), 16.0) << c.rows;
        EXPECT_EQ(t.SheetResistance("石膏板").has_value(), std::string(c.message).empty()) << c.rows;
    }
}

TEST(VapourPermeabilityTable, ASheetTableWithoutItsHeaderReadsItsFirstRowAsARecord) {
    std::istringstream in("纸板,,16.0\nname,thickness_mm,H\n");
    VapourPermeabilityTable t;
    const DataFileStatus status = t.ReadSheets(in);
    EXPECT_EQ(t.SheetResistance("纸板"), 16.0);
    EXPECT_EQ(status.message, "vapour-resistance-sheets.csv 第 2 行无法读取，该行已略去。");
}

} // namespace
} // namespace zelvin
