#include "document/data/CityClimateTable.h"

#include "document/io/CsvRecords.h"
#include "document/io/InputFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>

namespace zelvin {

namespace {

constexpr std::size_t kColumns = 18;

bool ReadNumber(const std::string& text, double& out) {
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

bool ReadOptional(const std::string& text, std::optional<double>& out) {
    if (text.empty())
        return true;
    double v = 0;
    if (!ReadNumber(text, v))
        return false;
    out = v;
    return true;
}

bool IsFirstLevelZone(const std::string& z) {
    return z == "严寒" || z == "寒冷" || z == "夏热冬冷" || z == "夏热冬暖" || z == "温和";
}

} // namespace

DataFileStatus CityClimateTable::Read(std::istream& in) {
    cities_.clear();
    return ReadCsvRecords(in, "name,", kFileName, [this](const std::vector<std::string>& f) {
        CityClimate c;
        double days = 0;
        bool good = f.size() >= kColumns && !f[0].empty() && IsFirstLevelZone(f[1]) && !f[2].empty() &&
                    ReadNumber(f[4], c.distanceKm) && c.distanceKm >= 0 &&
                    ReadNumber(f[5], c.altitudeDifference) && ReadNumber(f[6], c.hdd18) && c.hdd18 >= 0 &&
                    ReadNumber(f[7], c.cdd26) && c.cdd26 >= 0 &&
                    ReadNumber(f[8], c.winterDesignTemperature) && ReadNumber(f[9], c.lowestDailyMean) &&
                    ReadOptional(f[10], c.heatingMeanTemperature) && ReadOptional(f[12], c.heatingHumidity) &&
                    ReadNumber(f[17], c.altitude);
        if (good && !f[11].empty())
            good = ReadNumber(f[11], days) && days >= 0 && days <= 366 && days == std::floor(days);
        if (good && c.heatingHumidity)
            good = *c.heatingHumidity > 0 && *c.heatingHumidity <= 100;
        if (!good)
            return false;
        c.name = f[0];
        c.zone = f[1];
        c.stationId = f[2];
        c.station = f[3];
        c.heatingDays = static_cast<int>(days);
        c.flag = f[13];
        c.confidence = f[14];
        c.zoneSource = f[15];
        c.stationSource = f[16];
        cities_.push_back(std::move(c));
        return true;
    });
}

DataFileStatus CityClimateTable::Load(const std::string& path) {
    InputFile file; // a FIFO or a device is refused, never waited on
    if (FileStatus opened = file.Open(path); !opened) {
        cities_.clear();
        DataFileStatus status;
        status.state = DataFileState::missing;
        status.message =
            file.error() == ENOENT ? "找不到城市气候分区数据文件 " + path + "。" : opened.message + "。";
        return status;
    }
    return Read(file.stream());
}

const CityClimate* CityClimateTable::Find(const std::string& name) const {
    for (const CityClimate& c : cities_)
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace zelvin
