#include "document/data/CityNames.h"

#include "document/TextFilter.h"
#include "document/io/InputFile.h"

#include <fstream>

namespace zelvin {

std::map<std::string, std::string> LoadCityEnglishNames(const std::string& path) {
    std::map<std::string, std::string> names;
    InputFile file; // a FIFO or a device is refused, never waited on
    if (!file.Open(path))
        return names;
    std::istream& in = file.stream();
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#' || line.rfind("name,", 0) == 0)
            continue;
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos || comma == 0)
            continue;
        names[line.substr(0, comma)] = line.substr(comma + 1);
    }
    return names;
}

bool CityMatchesFilter(std::string_view utf8Name, std::string_view english, std::string_view utf8Filter) {
    return MatchesFilter(utf8Name, utf8Filter) || (!english.empty() && MatchesFilter(english, utf8Filter));
}

bool CityMatchesFilter(const std::map<std::string, std::string>& englishNames, const std::string& utf8Name,
                       std::string_view utf8Filter) {
    const auto english = englishNames.find(utf8Name);
    return CityMatchesFilter(utf8Name, english == englishNames.end() ? std::string_view() : english->second,
                             utf8Filter);
}

} // namespace zelvin
