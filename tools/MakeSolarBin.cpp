// zelvin-make-solar-bin: builds the climate database Solar.bin.
//
//   zelvin-make-solar-bin --cities cities.csv --output Solar.bin
//       one clear summer design day per city, made from its latitude, elevation and two
//       design temperatures (csv columns: name,latitude,longitude,elevation,t_max,t_mean)
//   zelvin-make-solar-bin --hourly hourly.csv --output Solar.bin
//       the hourly values as given (csv rows: name,series,v0,...,v23 with series one of
//       air, east, south, west, north, horizontal; six rows per city)
//   --hourly-output FILE writes the hourly csv of the cities instead of (or besides) Solar.bin.
//   --source TEXT names where the data comes from; it is written in a record after the end
//       record ("SOURCE", byte 0, the text in GBK, byte 0), which readers that stop at the end
//       record never see, and the program shows it with the climate data.
//
// City names are UTF-8 in the csv and GBK in Solar.bin; cities keep the order of the csv.

#include "platform/Gbk.h"
#include "tools/CsvTable.h"
#include "tools/DesignDayModel.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using zelvin::tools::CsvRow;

constexpr int kMaxCities = 1000;
constexpr std::size_t kMaxNameBytes = 30;
constexpr std::size_t kMaxSourceBytes = 400;
constexpr std::array<const char*, 6> kSeriesNames = {"air", "east", "south", "west", "north", "horizontal"};

struct City {
    std::string name;                               // UTF-8
    std::array<std::array<double, 24>, 6> series{}; // air, then radiation by SunDirection
    std::array<bool, 6> present{};
};

bool Fail(const std::string& message) {
    std::cerr << "zelvin-make-solar-bin: " << message << "\n";
    return false;
}

std::string Where(const std::string& path, const CsvRow& row) {
    return path + ":" + std::to_string(row.line) + ": ";
}

bool CitiesFromDesignTable(const std::string& path, std::vector<City>& cities) {
    std::vector<CsvRow> rows;
    std::string error;
    if (!zelvin::tools::ReadCsv(path, "name", rows, error))
        return Fail(error);
    for (const CsvRow& row : rows) {
        if (row.fields.size() != 6)
            return Fail(Where(path, row) +
                        "expected 6 fields: name,latitude,longitude,elevation,t_max,t_mean");
        double v[5];
        for (int i = 0; i < 5; ++i)
            if (!zelvin::tools::ParseNumber(row.fields[static_cast<std::size_t>(i + 1)], v[i]))
                return Fail(Where(path, row) +
                            "not a number: " + row.fields[static_cast<std::size_t>(i + 1)]);
        if (v[0] < -66.5 || v[0] > 66.5)
            return Fail(Where(path, row) + "latitude outside -66.5..66.5 (the design day needs a sunrise)");
        zelvin::tools::DesignSite site{v[0], v[2], v[3], v[4]};
        zelvin::tools::DesignDay day = zelvin::tools::MakeDesignDay(site);
        City city;
        city.name = row.fields[0];
        city.series[0] = day.airTemperature;
        for (std::size_t s = 0; s < 5; ++s)
            city.series[s + 1] = day.radiation[s];
        city.present.fill(true);
        cities.push_back(std::move(city));
    }
    return true;
}

bool CitiesFromHourlyTable(const std::string& path, std::vector<City>& cities) {
    std::vector<CsvRow> rows;
    std::string error;
    if (!zelvin::tools::ReadCsv(path, "name", rows, error))
        return Fail(error);
    std::map<std::string, std::size_t> position;
    for (const CsvRow& row : rows) {
        if (row.fields.size() != 26)
            return Fail(Where(path, row) + "expected 26 fields: name,series,v0,...,v23");
        std::size_t series = kSeriesNames.size();
        for (std::size_t s = 0; s < kSeriesNames.size(); ++s)
            if (row.fields[1] == kSeriesNames[s])
                series = s;
        if (series == kSeriesNames.size())
            return Fail(Where(path, row) + "unknown series '" + row.fields[1] +
                        "' (air, east, south, west, north or horizontal)");
        auto [it, inserted] = position.emplace(row.fields[0], cities.size());
        if (inserted) {
            cities.emplace_back();
            cities.back().name = row.fields[0];
        }
        City& city = cities[it->second];
        if (city.present[series])
            return Fail(Where(path, row) + "second '" + row.fields[1] + "' row for " + row.fields[0]);
        for (std::size_t h = 0; h < 24; ++h)
            if (!zelvin::tools::ParseNumber(row.fields[h + 2], city.series[series][h]))
                return Fail(Where(path, row) + "not a number: " + row.fields[h + 2]);
        city.present[series] = true;
    }
    for (const City& city : cities)
        for (std::size_t s = 0; s < kSeriesNames.size(); ++s)
            if (!city.present[s])
                return Fail(path + ": " + city.name + " has no '" + kSeriesNames[s] + "' row");
    return true;
}

void AppendFloat(std::string& out, double value) {
    float f = static_cast<float>(value);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

bool MakeDatabase(const std::vector<City>& cities, const std::string& source, std::string& bytes) {
    if (cities.size() > static_cast<std::size_t>(kMaxCities))
        return Fail("more than 1000 cities; the program reads at most 1000");
    for (const City& city : cities) {
        std::string gbk = zelvin::Utf8ToGbk(city.name);
        if (city.name.empty() || zelvin::GbkToUtf8(gbk) != city.name)
            return Fail("city name '" + city.name + "' is empty or has no GBK form");
        if (gbk.size() > kMaxNameBytes)
            return Fail("city name '" + city.name + "' is longer than 30 bytes in GBK");
        if (gbk.rfind("END", 0) == 0)
            return Fail("city name '" + city.name + "' begins with END, which ends the database");
        if (gbk.find('\0') != std::string::npos)
            return Fail("city name '" + city.name + "' holds a byte 0");
        bytes += gbk;
        bytes += '\0';
        for (const auto& series : city.series)
            for (double v : series)
                AppendFloat(bytes, v);
    }
    bytes += "END";
    bytes += '\0';
    if (!source.empty()) {
        const std::string gbk = zelvin::Utf8ToGbk(source);
        if (zelvin::GbkToUtf8(gbk) != source || gbk.find('\0') != std::string::npos)
            return Fail("the source name has no GBK form");
        if (gbk.size() > kMaxSourceBytes)
            return Fail("the source name is longer than 400 bytes in GBK");
        bytes += "SOURCE";
        bytes += '\0';
        bytes += gbk;
        bytes += '\0';
    }
    return true;
}

std::string HourlyCsv(const std::vector<City>& cities) {
    std::string out = "name,series";
    for (int h = 0; h < 24; ++h)
        out += ",h" + std::to_string(h);
    out += "\n";
    for (const City& city : cities)
        for (std::size_t s = 0; s < kSeriesNames.size(); ++s) {
            out += city.name + "," + kSeriesNames[s];
            for (double v : city.series[s]) {
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, ",%.2f", static_cast<double>(static_cast<float>(v)));
                out += buffer;
            }
            out += "\n";
        }
    return out;
}

int Usage() {
    std::cerr << "usage: zelvin-make-solar-bin (--cities FILE | --hourly FILE) [--output Solar.bin]"
                 " [--hourly-output FILE] [--source TEXT]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string citiesPath, hourlyPath, outputPath, hourlyOutputPath, source;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        std::string value = argv[++i];
        if (arg == "--cities")
            citiesPath = value;
        else if (arg == "--hourly")
            hourlyPath = value;
        else if (arg == "--output")
            outputPath = value;
        else if (arg == "--hourly-output")
            hourlyOutputPath = value;
        else if (arg == "--source")
            source = value;
        else
            return Usage();
    }
    if (citiesPath.empty() == hourlyPath.empty() || (outputPath.empty() && hourlyOutputPath.empty()))
        return Usage();

    std::vector<City> cities;
    bool read = citiesPath.empty() ? CitiesFromHourlyTable(hourlyPath, cities)
                                   : CitiesFromDesignTable(citiesPath, cities);
    if (!read)
        return 1;
    std::string error;
    if (!outputPath.empty()) {
        std::string bytes;
        if (!MakeDatabase(cities, source, bytes))
            return 1;
        if (!zelvin::tools::WriteFileAtomically(outputPath, bytes, error)) {
            Fail(error);
            return 1;
        }
    }
    if (!hourlyOutputPath.empty() &&
        !zelvin::tools::WriteFileAtomically(hourlyOutputPath, HourlyCsv(cities), error)) {
        Fail(error);
        return 1;
    }
    return 0;
}
