#pragma once
#include <string_view>

namespace zelvin {

struct ClimateDatabase;

// The position of a city of the climate database given by its name (exact, UTF-8) or, when
// no city has that name, by its position written as a decimal number; -1 when there is none.
int FindCity(const ClimateDatabase& climate, std::string_view nameOrPosition);

} // namespace zelvin
