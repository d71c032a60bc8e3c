#pragma once
#include <string_view>
// The calculations of the 计算分析 menu: boundary conditions, the temperature run, the K and D
// listing and the harmonic-method check of the computed day.
namespace zelvin {

class CommandRegistry;

inline constexpr std::string_view kCommandBoundaryConditions = "calc.boundary";
inline constexpr std::string_view kCommandKAndD = "calc.k-and-d";
inline constexpr std::string_view kCommandTemperature = "calc.temperature";
inline constexpr std::string_view kCommandHarmonicCheck = "calc.harmonic-check";

void AddCalculationCommands(CommandRegistry& registry);

} // namespace zelvin
