#pragma once
#include <string_view>

// The document's commands, added to a registry group by group. A new group of commands adds
// its registration function here.
namespace zelvin {

class CommandRegistry;

// The two menus of the document's commands, in the menu bar after 查看.
inline constexpr std::string_view kConstructionMenu = "墙体构造";
inline constexpr std::string_view kAnalysisMenu = "计算分析";

void AddBuiltInCommands(CommandRegistry& registry);

} // namespace zelvin
