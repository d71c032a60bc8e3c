#pragma once
#include <string_view>
// The charts of a computed day in the 计算分析 menu, and the slow drawing of their curves.
namespace zelvin {

class CommandRegistry;

inline constexpr std::string_view kCommandOutdoorSide = "chart.outdoor-side";
inline constexpr std::string_view kCommandIndoorSide = "chart.indoor-side";
inline constexpr std::string_view kCommandTwoWayWave = "chart.two-way";
inline constexpr std::string_view kCommandSlowDraw = "view.slow-draw";
inline constexpr std::string_view kCommandEnvelopeAttenuation = "chart.envelope-attenuation";
inline constexpr std::string_view kCommandInnerSurfaceAttenuation = "chart.inner-surface-attenuation";

void AddChartCommands(CommandRegistry& registry);

} // namespace zelvin
