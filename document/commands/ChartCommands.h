#pragma once
// The charts of a computed day in the 计算分析 menu, and the slow drawing of their curves.
namespace zelvin {

class CommandRegistry;

inline constexpr int kCommandOutdoorSide = 32778;
inline constexpr int kCommandIndoorSide = 32779;
inline constexpr int kCommandTwoWayWave = 32784;
inline constexpr int kCommandSlowDraw = 32786;
inline constexpr int kCommandEnvelopeAttenuation = 32787;
inline constexpr int kCommandInnerSurfaceAttenuation = 32788;

void AddChartCommands(CommandRegistry& registry);

} // namespace zelvin
