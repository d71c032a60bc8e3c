#pragma once
// The commands of the 墙体构造 menu: drawing and editing the construction.
namespace zelvin {

class CommandRegistry;

inline constexpr int kCommandCreateLayer = 32771;
inline constexpr int kCommandModifyLayer = 32772;
inline constexpr int kCommandShowGrid = 32774;
inline constexpr int kCommandSortLayers = 32775;

void AddConstructionCommands(CommandRegistry& registry);

} // namespace zelvin
