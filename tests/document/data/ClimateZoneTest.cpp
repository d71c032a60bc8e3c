#include "document/data/ClimateZone.h"
#include "document/data/CityClimateTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelvin {
namespace {

struct ZoneCase {
    const char* firstLevel;
    double hdd, cdd;
    const char* code;
    bool outside;
};

TEST(ClimateZone, SecondLevelFromDegreeDaysWithinTheFirstLevel) {
    const ZoneCase cases[] = {
        {"严寒", 6000, 0, "1A", false},     {"严寒", 5999, 0, "1B", false},
        {"严寒", 5000, 0, "1B", false},     {"严寒", 4999, 0, "1C", false},
        {"严寒", 3800, 0, "1C", false},     {"严寒", 3799, 0, "1C", true},
        {"寒冷", 2000, 90, "2A", false},    {"寒冷", 3799, 91, "2B", false},
        {"寒冷", 3800, 0, "2A", true},      {"寒冷", 1920, 68, "2A", true},
        {"夏热冬冷", 1200, 0, "3A", false}, {"夏热冬冷", 1199, 300, "3B", false},
        {"夏热冬冷", 700, 0, "3B", false},  {"夏热冬冷", 2000, 0, "3A", true},
        {"夏热冬冷", 699, 0, "3B", true},   {"夏热冬暖", 500, 0, "4A", false},
        {"夏热冬暖", 499, 0, "4B", false},  {"夏热冬暖", 715, 284, "4A", true},
        {"温和", 700, 9, "5A", false},      {"温和", 699, 0, "5B", false},
        {"温和", 1000, 10, "5A", true},     {"温和", 2000, 0, "5A", true},
    };
    for (const ZoneCase& c : cases) {
        bool outside = !c.outside;
        EXPECT_EQ(SecondLevelZone(c.firstLevel, c.hdd, c.cdd, outside), c.code)
            << c.firstLevel << " " << c.hdd << " " << c.cdd;
        EXPECT_EQ(outside, c.outside) << c.firstLevel << " " << c.hdd << " " << c.cdd;
    }
    bool outside = false;
    EXPECT_EQ(SecondLevelZone("热带", 0, 0, outside), "");
}

const char* kHeader =
    "name,zone,station_id,station,distance_km,altitude_diff_m,HDD18,CDD26,t_w,te_min,"
    "heating_mean,heating_days,heating_rh,flag,confidence,zone_source,station_source,altitude_m\n";
const char* kGood = "甲,严寒,1,甲站,2.5,-3,5118,12,-22.7,-30.9,-8.75,168,64,,inferred,z,s,142.3\n";

TEST(CityClimateTable, ReadsARowAndLooksUpItsZone) {
    std::istringstream in(std::string("# note\n") + kHeader + kGood +
                          "乙,夏热冬暖,2,丙站,60,39,320,334,9.0,3.9,,,,站点较远,doubtful,z,s,18\n");
    CityClimateTable t;
    ASSERT_TRUE(t.Read(in).ok());
    ASSERT_EQ(t.cities().size(), 2u);
    EXPECT_EQ(t.Find("乙")->heatingDays, 0);
    EXPECT_FALSE(t.Find("乙")->heatingMeanTemperature);

    std::optional<ClimateZone> a = LookUpClimateZone(t, "甲");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->code, "1B");
    EXPECT_EQ(ClimateZoneText(*a), "严寒B区（1B）");
    EXPECT_EQ(a->confidence, "inferred");
    std::optional<ClimateZone> b = LookUpClimateZone(t, "乙");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->code, "4B");
    EXPECT_EQ(b->stationFlag, "站点较远");
    EXPECT_EQ(b->confidence, "doubtful"); // a flagged station makes the zone doubtful
    EXPECT_FALSE(LookUpClimateZone(t, "丁"));
}

TEST(CityClimateTable, ADamagedRowIsLeftOutAndNamed) {
    const char* rows[] = {
        "丙,热带,1,x,2.5,-3,5118,12,-22.7,-30.9,-8.75,168,64,,inferred,z,s,142.3\n",  // unknown zone
        "丙,严寒,1,x,2.5,-3,many,12,-22.7,-30.9,-8.75,168,64,,inferred,z,s,142.3\n",  // not a number
        "丙,严寒,1,x,2.5,-3,5118,12,-22.7,-30.9,-8.75,16.5,64,,inferred,z,s,142.3\n", // days not whole
        "丙,严寒,1,x,2.5,-3,5118,12,-22.7,-30.9,-8.75,168,101,,inferred,z,s,142.3\n", // humidity
        "丙,严寒,1,x,2.5,-3,5118,12\n",                                               // cut short
        "丙,严寒,,x,2.5,-3,5118,12,-22.7,-30.9,-8.75,168,64,,inferred,z,s,142.3\n",   // no station
    };
    for (const char* row : rows) {
        std::istringstream in(std::string(kHeader) + kGood + row);
        CityClimateTable t;
        const DataFileStatus s = t.Read(in);
        EXPECT_TRUE(s.damaged()) << row;
        EXPECT_NE(s.message.find("第 3 行"), std::string::npos) << s.message;
        EXPECT_EQ(t.cities().size(), 1u) << row;
    }
}

TEST(CityClimateTable, AMissingFileSaysSo) {
    CityClimateTable t;
    const DataFileStatus s = t.Load("/nonexistent/city-climate.csv");
    EXPECT_TRUE(s.missing());
    EXPECT_NE(s.message.find("城市气候分区"), std::string::npos);
}

// The shipped table: every city of the climate database has a zone, and the cities whose station
// or figures are doubtful say so.
TEST(CityClimateTable, TheShippedTableGivesEveryCityItsZone) {
    CityClimateTable t;
    ASSERT_TRUE(t.Load(std::string(ZELVIN_BIN_DIR) + "/" + CityClimateTable::kFileName).ok());
    EXPECT_EQ(t.cities().size(), 46u);
    struct Expected {
        const char* city;
        const char* code;
        bool outside;
        bool flagged;
    };
    const Expected expected[] = {
        {"哈尔滨", "1B", false, false}, {"北京", "2B", false, false}, {"上海", "3A", false, false},
        {"广州", "4B", false, false},   {"昆明", "5A", false, false}, {"福州", "4A", true, false},
        {"深圳", "4B", false, true},    {"西安", "2A", true, true},   {"兰州", "2A", true, true},
    };
    for (const Expected& e : expected) {
        std::optional<ClimateZone> z = LookUpClimateZone(t, e.city);
        ASSERT_TRUE(z) << e.city;
        EXPECT_EQ(z->code, e.code) << e.city;
        EXPECT_EQ(z->outsideRanges, e.outside) << e.city;
        EXPECT_EQ(!z->stationFlag.empty(), e.flagged) << e.city;
        EXPECT_FALSE(z->source.empty());
    }
    for (const CityClimate& c : t.cities())
        EXPECT_FALSE(LookUpClimateZone(t, c.name)->code.empty()) << c.name;
}

} // namespace
} // namespace zelvin
