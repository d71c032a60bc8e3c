#pragma once
// Fields of one line of a comma-separated table (UTF-8): commas inside double quotes do not
// split, and a doubled quote inside quotes is one quote.
#include <string>
#include <string_view>
#include <vector>

namespace zelvin {

std::vector<std::string> SplitCsvLine(std::string_view line);

} // namespace zelvin
