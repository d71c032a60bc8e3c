#pragma once
#include <map>
#include <string>
#include <string_view>

namespace zelvin {

// CityNames.csv beside the program (UTF-8 "name,english" lines after a header and comments):
// the English names of the cities, for the filter of the city list. Keys and values UTF-8. A
// missing or unreadable file gives an empty map (the filter then knows the Chinese names only).
std::map<std::string, std::string> LoadCityEnglishNames(const std::string& path);
inline constexpr const char* kCityEnglishNamesFile = "CityNames.csv"; // in the data folder

// The city list's filter: the Chinese name or the English name holds the filter text.
bool CityMatchesFilter(std::string_view utf8Name, std::string_view english, std::string_view utf8Filter);
// The same with the English name looked up in `englishNames` (LoadCityEnglishNames).
bool CityMatchesFilter(const std::map<std::string, std::string>& englishNames, const std::string& utf8Name,
                       std::string_view utf8Filter);

} // namespace zelvin
