#pragma once
#include <array>

namespace zelvin {

// Fourier series of the sol-air temperature, harmonics k = 0..50.
// a[0] and A[0] hold the mean; b[0] and Fi[0] are not set.
struct FourierCoefficients {
    std::array<float, 51> a{};
    std::array<float, 51> b{};
    std::array<float, 51> A{};
    std::array<float, 51> Fi{};
};

} // namespace zelvin
