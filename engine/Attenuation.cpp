#include "engine/Attenuation.h"

#include <cmath>
#include <limits>

namespace zelvin {

namespace {

float AmplitudeOf(const SeriesStats& stats, int series) {
    const auto& row = stats[static_cast<size_t>(series)];
    return row[kMax] - row[kMidRange];
}

AttenuationResult Compute(const SeriesStats& stats, const ExtremeTimes& times, int excitationSeries,
                          int excitationMaxTime) {
    AttenuationResult r;
    float lag = LagMinutes(times[kInnerSurfaceMaxTime], times[static_cast<size_t>(excitationMaxTime)]);
    r.lagMinutes = std::isfinite(lag) ? static_cast<int>(lag) : -1;
    r.excitationAmplitude = AmplitudeOf(stats, excitationSeries);
    r.innerSurfaceAmplitude = AmplitudeOf(stats, kInnerSurface);
    r.innerSurfaceMaximum = stats[kInnerSurface][kMax];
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
    if (responseTime < excitationTime)
        lag += 1440.0f;
    return lag;
}

AttenuationResult EnvelopeAttenuation(const SeriesStats& stats, const ExtremeTimes& times) {
    return Compute(stats, times, kSolAir, kSolAirMaxTime);
}

AttenuationResult InnerSurfaceAttenuation(const SeriesStats& stats, const ExtremeTimes& times) {
    return Compute(stats, times, kIndoorAir, kIndoorAirMaxTime);
}

AttenuationResult TwoWayAttenuation(const SeriesStats& stats, const ExtremeTimes& times) {
    return Compute(stats, times, kSolAir, kSolAirMaxTime);
}

AttenuationResult EnvelopeAttenuation(const TempField& field) {
    return EnvelopeAttenuation(field.seriesStats, field.extremeTimes);
}

AttenuationResult InnerSurfaceAttenuation(const TempField& field) {
    return InnerSurfaceAttenuation(field.seriesStats, field.extremeTimes);
}

AttenuationResult TwoWayAttenuation(const TempField& field) {
    return TwoWayAttenuation(field.seriesStats, field.extremeTimes);
}

float AttenuationFactorForText(const AttenuationResult& result) {
    return result.factorInfinite ? std::numeric_limits<float>::infinity() : result.factor;
}

bool EnvelopeApplies(const SeriesStats& stats) {
    const auto& indoor = stats[kIndoorAir];
    const auto& solAir = stats[kSolAir];
    return indoor[kMax] == indoor[kMin] && solAir[kMax] > solAir[kMin];
}

bool InnerSurfaceApplies(const SeriesStats& stats) {
    const auto& indoor = stats[kIndoorAir];
    const auto& solAir = stats[kSolAir];
    return solAir[kMax] == solAir[kMin] && indoor[kMax] > indoor[kMin];
}

bool TwoWayApplies(const SeriesStats& stats) {
    const auto& indoor = stats[kIndoorAir];
    const auto& solAir = stats[kSolAir];
    return solAir[kMax] > solAir[kMin] && indoor[kMax] > indoor[kMin];
}

bool EnvelopeApplies(const TempField& field) {
    return field.fieldComputed == 1 && EnvelopeApplies(field.seriesStats);
}

bool InnerSurfaceApplies(const TempField& field) {
    return field.fieldComputed == 1 && InnerSurfaceApplies(field.seriesStats);
}

bool TwoWayApplies(const TempField& field) {
    return field.fieldComputed == 1 && TwoWayApplies(field.seriesStats);
}

} // namespace zelvin
