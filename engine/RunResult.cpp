#include "engine/RunResult.h"

namespace zelvin {

RunResult ResultOfComputedDay(const TempField& field, bool airConditionedRoom,
                              std::string_view cityNameUtf8) {
    RunResult r;
    r.accepted = field.fieldComputed == 1;
    r.seriesStats = field.seriesStats;
    r.extremeTimes = field.extremeTimes;
    r.dailyHeat = field.dailyHeat;
    r.periodicResidual = field.periodicResidual;
    r.inertiaD = field.inertiaD;
    r.coefficientK = field.coefficientK;
    r.columnCount = field.columnCount;
    r.verdict = ComputeVerdict(field, airConditionedRoom, cityNameUtf8);
    if (EnvelopeApplies(r.seriesStats))
        r.envelope = EnvelopeAttenuation(r.seriesStats, r.extremeTimes);
    if (InnerSurfaceApplies(r.seriesStats))
        r.innerSurface = InnerSurfaceAttenuation(r.seriesStats, r.extremeTimes);
    if (TwoWayApplies(r.seriesStats))
        r.twoWay = TwoWayAttenuation(r.seriesStats, r.extremeTimes);
    return r;
}

} // namespace zelvin
