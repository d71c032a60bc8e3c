#pragma once
#include <string>
#include <string_view>

namespace zelvin {

class TempField;

// The judgement of a completed temperature run against the inner-surface temperature limits of
// the thermal design code, GB 50176-2016 6.1.1 (walls) and 6.2.1 (roofs):
//   naturally ventilated room   θi,max ≤ te,max (the highest outdoor air temperature of the day)
//   air-conditioned room        θi,max ≤ ti + Δ, Δ by wall or roof and by D ≥ 2.5 (heavy) or not
// θi,max the highest inner-surface temperature of the computed day; the limits and their clauses
// are the rows of engine/CodeLimits.h.
struct Verdict {
    std::string text;      // the message shown at the end of the run (UTF-8)
    bool orientationError; // SunDirection outside 0..4: only the orientation text, nothing judged
    bool isRoof;           // SunDirection 4
    bool airConditioned;
    bool heavy;  // D >= 2.5 (air-conditioned rooms only)
    float limit; // highest inner-surface temperature allowed
    float theta; // highest inner-surface temperature of the day
    bool passed; // theta <= limit
};

Verdict ComputeVerdict(const TempField& field, bool airConditionedRoom, std::string_view cityNameUtf8);

} // namespace zelvin
