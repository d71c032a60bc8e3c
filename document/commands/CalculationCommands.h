#pragma once
// The calculations of the 计算分析 menu: boundary conditions, the temperature run, the K and D
// listing and the harmonic-method check of the computed day.
namespace zelvin {

class CommandRegistry;

inline constexpr int kCommandBoundaryConditions = 32781;
inline constexpr int kCommandKAndD = 32785;
inline constexpr int kCommandTemperature = 32789;
inline constexpr int kCommandHarmonicCheck = 32796;

void AddCalculationCommands(CommandRegistry& registry);

} // namespace zelvin
