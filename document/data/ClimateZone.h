#pragma once
// A city's thermal design zone: the first level as GB 50189-2015 table 3.1.2 lists the city,
// the second level from the degree-days of its weather station by GB 50176-2016 table 4.1.2.
#include "document/data/CityClimateTable.h"

#include <optional>
#include <string>

namespace zelvin {

struct ClimateZone {
    std::string city;
    std::string firstLevel; // 严寒, 寒冷, 夏热冬冷, 夏热冬暖 or 温和
    std::string code;       // second level, "1A" ... "5B"
    std::string name;       // "严寒B区"
    // The station's HDD18 / CDD26 lie outside every second-level range of the first-level
    // zone; `code` is then the nearest range of that zone.
    bool outsideRanges = false;
    double hdd18 = 0, cdd26 = 0;
    std::string stationId, station;
    double distanceKm = 0;
    std::string stationFlag; // why the station is far or doubtful; empty when it is not
    std::string confidence;  // "inferred", or "doubtful" for a flagged station or figures outside
    std::string source;      // first level; station figures; criteria
};

// The second level within `firstLevel` for the figures (table 4.1.2); `outside` is set when they
// fit none of the zone's ranges. Empty for an unknown first level.
std::string SecondLevelZone(const std::string& firstLevel, double hdd18, double cdd26, bool& outside);

// The zone of a city of the table; nothing for a city it does not hold.
std::optional<ClimateZone> LookUpClimateZone(const CityClimateTable& table, const std::string& cityUtf8);

// "严寒B区（1B）", with "，数据超出本区范围" when the figures lie outside the ranges.
std::string ClimateZoneText(const ClimateZone& zone);

} // namespace zelvin
