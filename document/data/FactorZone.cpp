#include "document/data/FactorZone.h"

#include "document/data/CityClimateTable.h"
#include "document/data/ClimateZone.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/InputFile.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace zelvin {

namespace {

struct FolderData {
    CorrectionFactorTable table;
    CityClimateTable cities;
    std::map<std::string, float> libraryFactors;
    std::vector<std::string> cityNames; // UTF-8, by position in the climate database
};

// MaterialFactors.txt: "name<TAB>factor<TAB>use"; a line that does not read is left out, as the
// library reader leaves it out.
std::map<std::string, float> ReadLibraryFactors(const std::string& path) {
    std::map<std::string, float> out;
    InputFile file;
    if (!file.Open(path))
        return out;
    std::string line;
    while (std::getline(file.stream(), line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        const std::string value = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        if (end != value.c_str() && std::isfinite(v) && v >= 1 && v <= 3)
            out.emplace(line.substr(0, tab), static_cast<float>(v));
    }
    return out;
}

const FolderData& DataOf(const std::string& dataDirectory) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<FolderData>> folders;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<FolderData>& d = folders[dataDirectory];
    if (!d) {
        d = std::make_unique<FolderData>();
        d->table.Load(dataDirectory + CorrectionFactorTable::kFileName);
        d->cities.Load(dataDirectory + CityClimateTable::kFileName);
        d->libraryFactors = ReadLibraryFactors(dataDirectory + "MaterialFactors.txt");
        ClimateDatabase climate;
        if (LoadClimateDatabase(dataDirectory + "Solar.bin", climate).ok() || climate.cityCount > 0)
            for (int i = 0; i < climate.cityCount; ++i)
                d->cityNames.emplace_back(climate.cityName(i));
    }
    return *d;
}

} // namespace

FactorZone ShippedFactorZone(const std::string& dataDirectory, const std::string& cityUtf8) {
    const FolderData& d = DataOf(dataDirectory);
    FactorZone z;
    if (d.table.empty())
        return z;
    z.table = &d.table;
    z.libraryFactors = d.libraryFactors;
    if (!cityUtf8.empty())
        if (std::optional<ClimateZone> zone = LookUpClimateZone(d.cities, cityUtf8)) {
            z.firstLevel = zone->firstLevel;
            z.zoneText = ClimateZoneText(*zone);
        }
    return z;
}

FactorZone ShippedFactorZoneOfCity(const std::string& dataDirectory, int cityIndex) {
    const FolderData& d = DataOf(dataDirectory);
    const bool known = cityIndex >= 0 && static_cast<std::size_t>(cityIndex) < d.cityNames.size();
    return ShippedFactorZone(dataDirectory,
                             known ? d.cityNames[static_cast<std::size_t>(cityIndex)] : std::string());
}

} // namespace zelvin
