// zelvin-cli zone: the thermal design zone of the cities, with the station behind it.
#include "cli/Commands.h"
#include "cli/ResultJson.h"
#include "document/data/ClimateZone.h"
#include "platform/Format.h"

namespace zelvin {

namespace {

std::string ZoneLine(const ClimateZone& z) {
    std::string line = z.city + "  " + z.firstLevel + "  " + ClimateZoneText(z) + "  HDD18 " +
                       Format("%.0f", z.hdd18) + "  CDD26 " + Format("%.0f", z.cdd26) + "  站点 " +
                       z.stationId + " " + z.station + " " + Format("%.1f", z.distanceKm) + " km";
    if (!z.stationFlag.empty())
        line += "（" + z.stationFlag + "）";
    return line + "  [" + z.confidence + "]\n";
}

} // namespace

Outcome RunZoneCommand(const CliOptions& options, const CliContext& context) {
    CityClimateTable table;
    const DataFileStatus status = table.Load(context.dataDirectory + CityClimateTable::kFileName);
    if (status.missing())
        return Outcome::Refused(status.message + "\n");
    Outcome o;
    if (!status.ok())
        o.err = status.message + "\n"; // a damaged file: what it held is listed
    std::vector<ClimateZone> zones;
    if (!options.positional.empty()) {
        std::optional<ClimateZone> z = LookUpClimateZone(table, options.positional[0]);
        if (!z)
            return Outcome::Refused("城市气候分区数据中没有城市“" + options.positional[0] + "”。\n");
        zones.push_back(std::move(*z));
    } else {
        for (const CityClimate& c : table.cities())
            zones.push_back(*LookUpClimateZone(table, c.name));
    }
    if (options.json) {
        Json list = Json::array();
        for (const ClimateZone& z : zones)
            list.push_back(Json(z));
        Json j;
        j["zones"] = std::move(list);
        o.out = JsonText(j);
        return o;
    }
    for (const ClimateZone& z : zones)
        o.out += ZoneLine(z);
    if (!zones.empty())
        o.out += "来源：" + zones.front().source + "\n";
    return o;
}

} // namespace zelvin
