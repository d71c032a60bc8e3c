#pragma once
#include <string_view>
// The analyses of the sol-air temperature's Fourier series, in the 计算分析 menu after the
// charts: the coefficients, then an approximation and one harmonic from them.
namespace zelvin {

class CommandRegistry;

inline constexpr std::string_view kCommandFourier = "analysis.fourier";
inline constexpr std::string_view kCommandApproximation = "analysis.approximation";
inline constexpr std::string_view kCommandSingleHarmonic = "analysis.single-harmonic";

void AddFourierCommands(CommandRegistry& registry);

} // namespace zelvin
