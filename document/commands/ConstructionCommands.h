#pragma once
#include <string_view>
// The commands of the 墙体构造 menu: drawing and editing the construction.
namespace zelvin {

class CommandRegistry;

inline constexpr std::string_view kCommandCreateLayer = "layer.create";
inline constexpr std::string_view kCommandModifyLayer = "layer.modify";
inline constexpr std::string_view kCommandShowGrid = "view.grid";
inline constexpr std::string_view kCommandSortLayers = "layer.sort";

void AddConstructionCommands(CommandRegistry& registry);

} // namespace zelvin
