#pragma once
// The climate zone and the weather station of each city (city-climate.csv beside the program):
// the first-level zone of GB 50189-2015 table 3.1.2 and the figures of the city's CBED station
// (degree-days, winter design temperatures, heating period), with the station's distance and
// why it is doubtful where it is.
#include "document/io/DataFileStatus.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

struct CityClimate {
    std::string name;                   // UTF-8
    std::string zone;                   // first level: 严寒, 寒冷, 夏热冬冷, 夏热冬暖 or 温和
    std::string stationId;              // CBED station number
    std::string station;                // its name
    double distanceKm = 0;              // from the city's point in cities.csv
    double altitudeDifference = 0;      // station minus city, m
    double altitude = 0;                // the city's, m (cities.csv)
    double hdd18 = 0;                   // heating degree-days base 18 deg C, K d
    double cdd26 = 0;                   // cooling degree-days base 26 deg C, K d
    double winterDesignTemperature = 0; // t_w, deg C
    double lowestDailyMean = 0;         // te,min, deg C
    std::optional<double> heatingMeanTemperature; // heating period, deg C
    int heatingDays = 0;                          // 0: no heating period
    std::optional<double> heatingHumidity;        // mean relative humidity of it, %
    std::string flag;                             // why the station is far or doubtful; empty when not
    std::string confidence;                       // "inferred" or "doubtful"
    std::string zoneSource;
    std::string stationSource;
};

class CityClimateTable {
  public:
    static constexpr const char* kFileName = "city-climate.csv";

    // Reads the table (lines starting with '#' are notes; the header line names the columns).
    // A row that does not read is left out and makes the status `damaged`, naming its line.
    DataFileStatus Read(std::istream& in);
    DataFileStatus Load(const std::string& path);

    const std::vector<CityClimate>& cities() const { return cities_; }
    const CityClimate* Find(const std::string& nameUtf8) const;

  private:
    std::vector<CityClimate> cities_;
};

} // namespace zelvin
