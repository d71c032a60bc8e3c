#pragma once
// Attenuation factor and time lag of the computed day, as the three wave charts show them,
// and the conditions under which each of the three wave commands is offered.
//   attenuation  v  = Θe / Θi   (GB 50176-2016 3.4.12): Θe the amplitude of the exciting wave
//                               (the sol-air temperature of 3.4.11, or the indoor air), Θi the
//                               amplitude of the inner-surface temperature it drives;
//   time lag     ξ  = ξi − ξe   (3.4.13): the time of the inner-surface maximum less the time of
//                               the exciting maximum, a day later when it comes earlier.
// The code takes both amplitudes and times from a periodic unsteady calculation: here the last
// of the run's simulated days (SeriesStats, ExtremeTimes), an amplitude being the maximum less
// the mid-range of that day's series.
#include "engine/TempField.h"

namespace zelvin {

struct AttenuationResult {
    int lagMinutes = 0;          // 0..1435; -1 when a time is not usable
    float factor = 0;            // exciting amplitude / inner-surface amplitude
    bool factorInfinite = false; // inner-surface amplitude 0: shown as "∞"
    float excitationAmplitude = 0;
    float innerSurfaceAmplitude = 0;
    float innerSurfaceMaximum = 0; // the highest inner-surface temperature of the day
};

// Lag from the excitation's maximum to the response's maximum, both in minutes of the day;
// a response maximum earlier in the day belongs to the next day (+1440).
float LagMinutes(float responseTime, float excitationTime);

// Sol-air wave to the inner surface (envelope and two-way charts).
AttenuationResult EnvelopeAttenuation(const SeriesStats& stats, const ExtremeTimes& times);
// Indoor air wave to the inner surface.
AttenuationResult InnerSurfaceAttenuation(const SeriesStats& stats, const ExtremeTimes& times);
// Both waves acting; the same figures as the envelope, with the highest inner temperature.
AttenuationResult TwoWayAttenuation(const SeriesStats& stats, const ExtremeTimes& times);

// The same from the stored results of the field.
AttenuationResult EnvelopeAttenuation(const TempField& field);
AttenuationResult InnerSurfaceAttenuation(const TempField& field);
AttenuationResult TwoWayAttenuation(const TempField& field);

// The factor as the charts print it ("%6.2f", or "∞" six characters wide).
float AttenuationFactorForText(const AttenuationResult& result);

// Which of the indoor-air and sol-air waves vary (exact comparisons of the day's maxima and
// minima).
bool EnvelopeApplies(const SeriesStats& stats);     // indoor constant, sol-air varies
bool InnerSurfaceApplies(const SeriesStats& stats); // sol-air constant, indoor varies
bool TwoWayApplies(const SeriesStats& stats);       // both vary

// When each wave command is offered: a computed day, and its waves as above.
bool EnvelopeApplies(const TempField& field);
bool InnerSurfaceApplies(const TempField& field);
bool TwoWayApplies(const TempField& field);

} // namespace zelvin
