#pragma once
#include <string_view>

namespace zelvin {

// The filter of the material tree, the city list and `zelvin-cli materials --search`: a plain
// substring of a UTF-8 text, with ASCII letters compared without case and blanks around the
// filter ignored. An empty filter matches everything.
bool MatchesFilter(std::string_view utf8Text, std::string_view utf8Filter);

} // namespace zelvin
