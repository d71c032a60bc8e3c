#include "document/data/ClimateZone.h"

namespace zelvin {

namespace {

constexpr const char* kCriteriaSource = "GB 50176-2016 表4.1.2 (HDD18, CDD26)";

} // namespace

// GB 50176-2016 table 4.1.2, each row inside its first-level zone of table 4.1.1:
//   1A 6000 <= HDD18; 1B 5000 <= HDD18 < 6000; 1C 3800 <= HDD18 < 5000
//   2A 2000 <= HDD18 < 3800, CDD26 <= 90; 2B the same HDD18, CDD26 > 90
//   3A 1200 <= HDD18 < 2000; 3B 700 <= HDD18 < 1200
//   4A 500 <= HDD18 < 700; 4B HDD18 < 500
//   5A CDD26 < 10, 700 <= HDD18 < 2000; 5B CDD26 < 10, HDD18 < 700
// Figures beyond the zone's ranges take the nearest range.
std::string SecondLevelZone(const std::string& firstLevel, double hdd, double cdd, bool& outside) {
    outside = false;
    if (firstLevel == "严寒") {
        outside = hdd < 3800;
        return hdd >= 6000 ? "1A" : hdd >= 5000 ? "1B" : "1C";
    }
    if (firstLevel == "寒冷") {
        outside = hdd < 2000 || hdd >= 3800;
        return cdd <= 90 ? "2A" : "2B";
    }
    if (firstLevel == "夏热冬冷") {
        outside = hdd < 700 || hdd >= 2000;
        return hdd >= 1200 ? "3A" : "3B";
    }
    if (firstLevel == "夏热冬暖") {
        outside = hdd >= 700;
        return hdd >= 500 ? "4A" : "4B";
    }
    if (firstLevel == "温和") {
        outside = cdd >= 10 || hdd >= 2000;
        return hdd >= 700 ? "5A" : "5B";
    }
    return {};
}

std::optional<ClimateZone> LookUpClimateZone(const CityClimateTable& table, const std::string& city) {
    const CityClimate* c = table.Find(city);
    if (!c)
        return std::nullopt;
    ClimateZone z;
    z.city = c->name;
    z.firstLevel = c->zone;
    z.code = SecondLevelZone(c->zone, c->hdd18, c->cdd26, z.outsideRanges);
    z.name = c->zone + z.code.substr(1) + "区";
    z.hdd18 = c->hdd18;
    z.cdd26 = c->cdd26;
    z.stationId = c->stationId;
    z.station = c->station;
    z.distanceKm = c->distanceKm;
    z.stationFlag = c->flag;
    z.confidence = z.outsideRanges || !c->flag.empty() ? "doubtful" : c->confidence;
    z.source = c->zoneSource + "; " + c->stationSource + "; " + kCriteriaSource;
    return z;
}

std::string ClimateZoneText(const ClimateZone& z) {
    std::string text = z.name + "（" + z.code + "）";
    if (z.outsideRanges)
        text += "，数据超出本区范围";
    return text;
}

} // namespace zelvin
