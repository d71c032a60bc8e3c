#pragma once
// Response of the section to one harmonic of the sol-air temperature: ten days of the
// periodic solver with the outdoor side driven by A cos(n pi/12 t - Fi) and the room at 0,
// then the extrema of the last day, attenuation and time lag.
//
// The run is the one-dimensional unsteady calculation that GB 50176-2016 C.3.1 asks for the
// inner-surface temperature, with third-kind boundaries on both sides (C.3.3 item 2); only
// the outdoor temperature is the single harmonic instead of the design day. The two figures
// are those of the code:
//   attenuation  v  = Theta_e / Theta_i        (3.4.12: excitation range over the range of the
//                                               inner-surface temperature it causes)
//   time lag     xi = xi_i - xi_e              (3.4.13: time of the inner-surface maximum
//                                               after the time of the excitation's maximum)
#include "engine/TempField.h"
#include "engine/ViewGeometry.h"

#include <array>
#include <string>

namespace zelvin {

class DrawingSurface;
class RunObserver;

inline constexpr int kExtremumRoom = 51;

struct Extremum {
    int sample = 0; // 0..287
    float value = 0;
};

// Extrema in increasing sample order. Every extremum found is counted; only the first 51
// are kept.
struct ExtremumList {
    int count = 0;
    std::array<Extremum, kExtremumRoom> entries{};

    int stored() const { return count < kExtremumRoom ? count : kExtremumRoom; }
    void Add(int sample, float value) {
        if (count < kExtremumRoom)
            entries[static_cast<size_t>(count)] = Extremum{sample, value};
        ++count;
    }
};

using DaySamples = std::array<float, kSamplesPerDay>;

// Extrema of samples 0..287 of a periodic day (sample 288 is the next day's 0). With
// `strict`, a maximum must be greater than both neighbours (the computed surfaces); without,
// not smaller than either (the excitation, where a sample can be both).
void FindExtrema(const DaySamples& values, bool strict, ExtremumList& maxima, ExtremumList& minima);

// The excitation at every sample: A cos(k n pi/144 - Fi).
DaySamples HarmonicExcitation(int order, float amplitude, float phase);

struct HarmonicResponse {
    int order = 0;
    float amplitude = 0;
    float phase = 0;
    ExtremumList excitationMax, excitationMin;
    ExtremumList outerMax, outerMin;
    ExtremumList innerMax, innerMin;
    bool countsAgree = false; // all six counts equal the order
    bool lagKnown = false;    // false when the inner-surface maxima are too few
    int lagSamples = 0;
    int lagMinutes = 0;               // 5 * lagSamples
    bool attenuationKnown = false;    // false when a list it needs is empty
    bool attenuationInfinite = false; // inner-surface range 0
    float attenuation = 0;
    DaySamples excitation{};   // v_k, k = 0..288
    DaySamples innerSurface{}; // tenth day, node 0
    DaySamples outerSurface{}; // tenth day, node N+1
    bool completed = false;    // false when the section could not be gridded
};

// Lag in samples from the first excitation maximum to the first inner-surface maximum after
// it (one full period when they fall on the same sample); false when it cannot be formed.
bool HarmonicLag(int order, const ExtremumList& excitationMax, const ExtremumList& innerMax, int& lagSamples);
// Fills countsAgree, lag and attenuation from the six lists.
void EvaluateHarmonicResponse(HarmonicResponse& response);

std::string HarmonicCountMessage(const HarmonicResponse& response);
std::string HarmonicResultMessage(const HarmonicResponse& response);
// " 室外综合温度的第 %d 阶谐波: ..." shown before the analysis of order n >= 1.
std::string HarmonicIntroMessage(int order, float amplitude, float phase);
// " 室外综合温度的平均值: A[0]=%7.3f".
std::string HarmonicMeanMessage(float mean);

struct SingleHarmonicOptions {
    bool draw = true;     // layer set, progress texts, profiles and the chart
    bool messages = true; // count and result messages
};

// The analysis with drawing and messages as chosen. The stored results of the temperature run
// (hourlyMax, hourlyMin, dailyHeat, fieldHistory) are as before when it returns. `surface`
// (the chart) and `observer` (told of the simulated days, RunObserver) only when options.draw
// is set. A refusal of the section is shown here (ShowRefusal).
HarmonicResponse RunSingleHarmonicAnalysis(TempField& field, const DesignSection& section, int order,
                                           float amplitude, float phase, const SingleHarmonicOptions& options,
                                           DrawingSurface* surface, RunObserver* observer);

// The figures alone: no drawing, no messages of its own.
HarmonicResponse ComputeSingleHarmonicResponse(TempField& field, const DesignSection& section, int order,
                                               float amplitude, float phase);

// The chart of a finished analysis.
void DrawSingleHarmonicChart(const TempField& field, const HarmonicResponse& response,
                             DrawingSurface& surface);

} // namespace zelvin
