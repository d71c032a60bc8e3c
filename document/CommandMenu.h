#pragma once
#include <string_view>

namespace zelvin {

// A menu of the menu bar: its title (UTF-8, static storage) and its place, smaller first.
struct CommandMenu {
    std::string_view title{};
    int position = 0;
};

} // namespace zelvin
