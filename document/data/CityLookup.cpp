#include "document/data/CityLookup.h"

#include "document/data/ClimateDatabase.h"

#include <charconv>

namespace zelvin {

int FindCity(const ClimateDatabase& climate, std::string_view nameOrPosition) {
    for (int i = 0; i < climate.cityCount; ++i)
        if (climate.cityName(i) == nameOrPosition)
            return i;
    int position = -1;
    const char* last = nameOrPosition.data() + nameOrPosition.size();
    const auto [ptr, ec] = std::from_chars(nameOrPosition.data(), last, position);
    if (!nameOrPosition.empty() && ec == std::errc() && ptr == last && position >= 0 &&
        position < climate.cityCount)
        return position;
    return -1;
}

} // namespace zelvin
