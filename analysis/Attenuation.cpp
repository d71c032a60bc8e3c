/*
 * Measures how strongly and how late the inner surface follows a daily temperature excitation,
 * using the statistics and peak times already stored in the field. The public attenuation
 * functions only choose which series and peak-time entry go to Compute, so the envelope and
 * two-way cases run the same calculation on the sol-air series. The Applies predicates are
 * separate tests on the same statistics; Compute does not consult them.
 */
#include "analysis/Attenuation.h"

#include "engine/TempField.h"

#include <cmath>
#include <limits>

namespace zelvin {

namespace {

// The amplitude is the peak above the mid-range value, not the peak-to-peak swing.
float AmplitudeOf(const TempField& field, int series) {
    const auto& row = field.seriesStats[static_cast<size_t>(series)];
    return row[kMax] - row[kMidRange];
}

AttenuationResult Compute(const TempField& field, int excitationSeries, int excitationMaxTime) {
    AttenuationResult r;
    float lag = LagMinutes(field.extremeTimes[kInnerSurfaceMaxTime],
                           field.extremeTimes[static_cast<size_t>(excitationMaxTime)]);
    // The cast drops fractions of a minute. A lag that could not be determined becomes -1, which
    // cannot be mistaken for a real one because LagMinutes returns no negative values.
    r.lagMinutes = std::isfinite(lag) ? static_cast<int>(lag) : -1;
    r.excitationAmplitude = AmplitudeOf(field, excitationSeries);
    r.innerSurfaceAmplitude = AmplitudeOf(field, kInnerSurface);
    r.innerSurfaceMaximum = field.seriesStats[kInnerSurface][kMax];
    // A perfectly steady inner surface would mean a division by zero, so the flag carries the
    // infinite ratio and factor is only a placeholder. AttenuationFactorForText turns the flag
    // back into infinity.
    if (r.innerSurfaceAmplitude == 0) {
        r.factorInfinite = true;
        r.factor = 0;
    } else {
        r.factor = r.excitationAmplitude / r.innerSurfaceAmplitude;
    }
    return r;
}

} // namespace

float LagMinutes(float responseTime, float excitationTime) {
    if (!std::isfinite(responseTime) || !std::isfinite(excitationTime) || responseTime < 0 ||
        excitationTime < 0 || responseTime > 1440.0f || excitationTime > 1440.0f)
        return std::numeric_limits<float>::quiet_NaN();
    float lag = responseTime - excitationTime;
    // The response may peak after midnight: an excitation at 900 and a response at 60 give -840,
    // and adding a day makes it 600 minutes.
    if (responseTime < excitationTime)
        lag += 1440.0f;
    return lag;
}

AttenuationResult EnvelopeAttenuation(const TempField& field) {
    return Compute(field, kSolAir, kSolAirMaxTime);
}

AttenuationResult InnerSurfaceAttenuation(const TempField& field) {
    return Compute(field, kIndoorAir, kIndoorAirMaxTime);
}

AttenuationResult TwoWayAttenuation(const TempField& field) {
    return Compute(field, kSolAir, kSolAirMaxTime);
}

float AttenuationFactorForText(const AttenuationResult& result) {
    return result.factorInfinite ? std::numeric_limits<float>::infinity() : result.factor;
}

// The three predicates exclude one another, and none holds when both series are constant.
// Constancy is an exact comparison of the stored maximum and minimum.
bool EnvelopeApplies(const TempField& field) {
    const auto& indoor = field.seriesStats[kIndoorAir];
    const auto& solAir = field.seriesStats[kSolAir];
    return field.fieldComputed == 1 && indoor[kMax] == indoor[kMin] && solAir[kMax] > solAir[kMin];
}

bool InnerSurfaceApplies(const TempField& field) {
    const auto& indoor = field.seriesStats[kIndoorAir];
    const auto& solAir = field.seriesStats[kSolAir];
    return field.fieldComputed == 1 && solAir[kMax] == solAir[kMin] && indoor[kMax] > indoor[kMin];
}

bool TwoWayApplies(const TempField& field) {
    const auto& indoor = field.seriesStats[kIndoorAir];
    const auto& solAir = field.seriesStats[kSolAir];
    return field.fieldComputed == 1 && solAir[kMax] > solAir[kMin] && indoor[kMax] > indoor[kMin];
}

} // namespace zelvin
