#pragma once
// The analyses of the sol-air temperature's Fourier series, in the 计算分析 menu after the
// charts: the coefficients, then an approximation and one harmonic from them.
namespace zelvin {

class CommandRegistry;

inline constexpr int kCommandFourier = 32791;
inline constexpr int kCommandApproximation = 32793;
inline constexpr int kCommandSingleHarmonic = 32795;

void AddFourierCommands(CommandRegistry& registry);

} // namespace zelvin
