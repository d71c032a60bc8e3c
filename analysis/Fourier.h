#pragma once
// Fourier series of the sol-air temperature of the computed day (50 harmonics of the 24-hour
// period over the 289 five-minute samples) and its n-order approximation.
//
// With T_j the samples (j = 0..288, T_288 the next day's T_0):
//   a_0 = (1/288) sum_{j=0..287} T_j
//   a_k = (1/pi) sum_{j=0..287} cos(k (2j+1) pi/288) (T_j + T_{j+1})/2 (2 pi/288)   (b_k with sin)
//   A_k = sqrt(a_k^2 + b_k^2), Fi_k = arctan(b_k / a_k) put into the half turn where
//   A_k cos(k omega t - Fi_k) = a_k cos(k omega t) + b_k sin(k omega t), omega = 2 pi / 24 h.
// The expansion is mathematics, not a rule of GB 50176-2016: it splits the day's sol-air
// temperature into the single harmonics whose attenuation and lag SingleHarmonic.h gives.
#include "analysis/FourierCoefficients.h"
#include "engine/TempField.h"

#include <array>
#include <string>

namespace zelvin {

class DrawingSurface;

inline constexpr int kHarmonicCount = 50;

using DaySeries = std::array<float, kSamplesPerDay>;

// Largest positive and largest negative deviation of the partial sums of orders 1..50
// from the series over samples 0..288 (index = order; entry 0 unused).
struct PartialSumErrors {
    std::array<float, kHarmonicCount + 1> positive{};
    std::array<float, kHarmonicCount + 1> negative{};
};

struct FourierAnalysis {
    FourierCoefficients coefficients;
    PartialSumErrors cosineSineErrors;     // a[k] cos + b[k] sin form
    PartialSumErrors amplitudePhaseErrors; // A[k] cos(. - Fi[k]) form
};

// Coefficients, amplitudes, phases (a harmonic with a[k] = b[k] = 0 gets phase 0) and the
// errors of both forms.
FourierAnalysis ComputeFourier(const DaySeries& series);
// The two messages of the Fourier command.
std::string FourierCosineSineMessage(const FourierAnalysis& analysis);
std::string FourierAmplitudePhaseMessage(const FourierAnalysis& analysis);

// The approximation A[0] + sum of the first n harmonics and its largest deviations; a
// sample number stays -1 when no sample deviates that way.
struct Approximation {
    int order = 0;
    DaySeries values{};
    float positiveError = 0;
    float negativeError = 0;
    int positiveSample = -1;
    int negativeSample = -1;
};
Approximation ComputeApproximation(const DaySeries& series, const FourierCoefficients& fourier, int order);
std::string ApproximationMessage(const Approximation& approximation, const DaySeries& series);
// The approximation chart over the sampled sol-air series of the field.
void DrawApproximationChart(const TempField& field, const Approximation& approximation,
                            DrawingSurface& surface);

} // namespace zelvin
