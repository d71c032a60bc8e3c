#pragma once
// The winter design figures of the cities (cities-winter.csv beside the program): the heating
// outdoor design temperature, the winter humidity, the heating period and its mean temperature.
#include "document/io/DataFileStatus.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

struct WinterCity {
    std::string name;                             // UTF-8
    std::string zone;                             // the city's climate zone; empty where the data gives none
    double heatingTemperature = 0;                // outdoor design temperature for heating, deg C
    double winterHumidity = 0;                    // mean relative humidity of the coldest month, %
    int heatingDays = 0;                          // days with a daily mean at or below +5 deg C; 0: none
    std::optional<double> heatingMeanTemperature; // mean of those days, deg C
    std::string source;
};

class WinterClimate {
  public:
    // The file name in the data folder.
    static constexpr const char* kFileName = "cities-winter.csv";

    // Reads the table (header line first: name,zone,t_heating,rh_winter,heating_days,
    // t_heating_mean,source). A row that does not read is left out and makes the status
    // `damaged`, naming its line.
    DataFileStatus Read(std::istream& in);
    DataFileStatus Load(const std::string& path);

    const std::vector<WinterCity>& cities() const { return cities_; }
    // By name (UTF-8), or by position when `nameOrPosition` is a whole number.
    const WinterCity* Find(const std::string& nameOrPosition) const;

  private:
    std::vector<WinterCity> cities_;
};

} // namespace zelvin
