#pragma once
// One to_json per result type zelvin-cli prints (the keys and their order are those listed in
// docs/cli.md): a command writes `Json j = result;` or appends a result to the keys of its own
// (AppendJson), instead of building the object field by field. The series statistics, the
// extreme times and the daily heat are arrays of the standard library, which nlohmann finds no
// to_json for in this namespace: their writers stay named functions in JsonOutput.h.
#include "cli/JsonOutput.h"

#include <string>

namespace zelvin {

struct CheckRow;
struct ClimateZone;
struct CondensationPoint;
struct CondensationResult;
struct FourierCoefficients;
struct HarmonicCheckFigures;
struct HarmonicResponse;
struct Verdict;
struct WinterCase;
struct WinterInsulationResult;

// A verdict as the run shows it: with the line that says what the climate data is.
struct ShownVerdict {
    const Verdict& verdict;
    std::string climateSourceLine;
};
// The winter insulation and surface-condensation check of a case; internal condensation.
struct WinterInsulationReport {
    const WinterCase& winter;
    const WinterInsulationResult& result;
};
struct CondensationReport {
    const WinterCase& winter;
    const CondensationResult& result;
};

// {"text", "kind", "heavy", "limit", "theta", "passed"}; null where an orientation the verdict
// does not judge leaves them open.
void to_json(Json& j, const ShownVerdict& v);
// {"a", "b", "A", "Fi"}: 51 coefficients each, b and Fi null at 0.
void to_json(Json& j, const FourierCoefficients& f);
// {"countsAgree", "attenuation", "lagMinutes"} of a single-harmonic response.
void to_json(Json& j, const HarmonicResponse& r);
// The harmonic method against the computed day, with its message.
void to_json(Json& j, const HarmonicCheckFigures& f);
// A city's zone with the station behind it.
void to_json(Json& j, const ClimateZone& z);
// {"check", "orientation" (summer only), "part" (condensation), "passed", "value", "limit",
// "margin", "text", and for energy "limitSource", "confidence", "crossCheck", "valueBasis"}.
void to_json(Json& j, const CheckRow& row);
void to_json(Json& j, const WinterInsulationReport& r);
void to_json(Json& j, const CondensationPoint& p);
void to_json(Json& j, const CondensationReport& r);

// The keys of `from` (an object) after those `to` already has, in their order.
void AppendJson(Json& to, const Json& from);

} // namespace zelvin
