#pragma once
// What picks a layer's correction factor from table B.2: the table, the city's first-level zone
// and the library's own factor of each material (a stored factor equal to it came with the
// material; any other was typed and wins over the table).
#include "document/data/CorrectionFactorTable.h"

#include <map>
#include <optional>
#include <string>

namespace zelvin {

struct FactorZone {
    const CorrectionFactorTable* table = nullptr;
    std::string firstLevel;                      // 严寒 … 温和; empty: no city or a city without zone
    std::string zoneText;                        // "严寒B区（1B）", shown with the factor
    std::map<std::string, float> libraryFactors; // UTF-8 name → the library's a
};

// The shipped table, the library factors of `dataDirectory` (MaterialFactors.txt) and the zone of
// the city (city-climate.csv), read once per folder. Without the table the factors stay as
// stored.
FactorZone ShippedFactorZone(const std::string& dataDirectory, const std::string& cityUtf8);
// The same for the city at `cityIndex` of the climate database (Solar.bin of the folder); no
// zone for a negative index or one the database does not hold.
FactorZone ShippedFactorZoneOfCity(const std::string& dataDirectory, int cityIndex);

} // namespace zelvin
