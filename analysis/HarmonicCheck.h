#pragma once
// The "谐波法校核" analysis: the harmonic (transfer-matrix) method of the section set beside the
// computed day's response to the first harmonic of its own sol-air temperature, with the
// periodicity residual of the run.
//
// Both sides give the code's two figures for the first harmonic (24 h period):
//   attenuation  v  = Theta_e / Theta_i   (GB 50176-2016 3.4.12); by the method
//                v  = h_i / |Y12|, the excitation's amplitude over the inner-surface amplitude
//                                        A |Y12| / h_i it causes with the room air held;
//   time lag     xi = xi_i - xi_e       (3.4.13); by the method the time shift of Y12,
//                                        -arg(Y12) T / (2 pi) taken into 0 <= xi < T.
// The code asks for the unsteady calculation itself (C.3.1); the method is not a rule of
// the code but the closed form the run must agree with on a plane section of homogeneous
// layers, and the residual says whether ten days were enough to reach the periodic state.
#include "analysis/TransferMatrix.h"

#include <string>

namespace zelvin {

class TempField;
struct DesignSection;

// Residual above which the run is said not to have settled in its ten days, K.
inline constexpr float kSettledResidual = 0.01f;

struct HarmonicCheckFigures {
    // The harmonic method for the 24-hour period.
    HarmonicProperties method;
    double harmonicAttenuation = 0; // first harmonic: h_i / |Y12|
    double harmonicLagMinutes = 0;  // first harmonic: time shift in minutes
    // The first harmonic of the day's sol-air temperature.
    float firstAmplitude = 0; // A[1]
    float firstPhase = 0;     // Fi[1]
    // The computed day's response to that harmonic (the single-harmonic run without drawing).
    bool computedAttenuationKnown = false;
    bool computedLagKnown = false;
    double computedAttenuation = 0;
    double computedLagMinutes = 0;
    // Differences: attenuation relative to the harmonic method in percent, lag in minutes
    // (computed minus harmonic method, the lag taken the short way round the day).
    double attenuationDifferencePercent = 0;
    double lagDifferenceMinutes = 0;
    // Largest change of any node between the same sample of day 9 and day 10, K.
    float periodicResidual = 0;
    bool settled = true;
};

// Needs a computed day (fieldComputed 1) and layers and coefficients the method can work
// with; otherwise shows why and returns 0. The stored results of the run are left as they were.
int ComputeHarmonicCheck(TempField& field, const DesignSection& section, HarmonicCheckFigures& out);

// The message of the command (UTF-8).
std::string HarmonicCheckMessage(const HarmonicCheckFigures& figures);

// Command "谐波法校核": computes the figures and shows the message; 1 when shown.
int RunHarmonicCheckCommand(TempField& field, const DesignSection& section);

// The messages shown when the check cannot be made.
inline constexpr const char* kHarmonicCheckNotComputedMessage = " 请先计算温度分布，再进行谐波法校核 !!!";
inline constexpr const char* kHarmonicCheckInvalidSectionMessage =
    " 构造层的厚度、导热系数、密度、比热或表面放热系数不是正数，无法用谐波法校核 !!!";

} // namespace zelvin
