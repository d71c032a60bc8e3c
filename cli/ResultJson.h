#pragma once
// One to_json per result type zelvin-cli prints (the keys and their order are those listed in
// docs/cli.md): a command writes `Json j = result;` or appends a result to the keys of its own
// (AppendJson), instead of building the object field by field. The series statistics, the
// extreme times and the daily heat are arrays of the standard library, which nlohmann finds no
// to_json for in this namespace: their writers stay named functions in JsonOutput.h.
#include "cli/JsonOutput.h"

#include <string>
#include <vector>

namespace zelvin {

struct CheckRow;
struct ClimateZone;
struct CondensationPoint;
struct CondensationResult;
struct ConstructionBridge;
struct ConstructionResult;
struct DayResult;
struct FourierCoefficients;
struct HarmonicCheckFigures;
struct HarmonicResponse;
struct Project;
struct ProjectBridge;
struct ProjectCheckRun;
struct ProjectConstruction;
struct SteadyIndices;
struct SweepCase;
struct SweepRow;
struct ThicknessFlip;
struct ThicknessSearch;
struct ThicknessStep;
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

// The results a document file holds: the day's figures with the steady indices of its section.
struct StoredResults {
    const DayResult& day;
    const SteadyIndices& indices;
};
// One case of a sweep with what it found.
struct SweptCase {
    const SweepCase& sweepCase;
    const SweepRow& row;
};
// A project as `project show` lists it: each construction with the K and D of its section, or
// why not (`result` null when the section did not open, `openRefusal` then says why).
struct ListedConstruction {
    const ProjectConstruction& construction;
    const ConstructionResult* result;
    std::string openRefusal;
};
struct ListedBridge {
    const ProjectConstruction& construction;
    const ProjectBridge& bridge;
};
struct ListedProject {
    const Project& project;
    std::string zone; // empty when unknown
    std::vector<ListedConstruction> constructions;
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
// {"inertiaD", "coefficientK", "seriesStats", "extremeTimes", "dailyHeat"}.
void to_json(Json& j, const StoredResults& r);
// {"city", "cityIndex", "orientation", "indoor", "D", "K", "thetaMax", "limit", "passed",
// "lagMinutes", "attenuation"}; limit and passed null for an orientation the verdict does not judge.
void to_json(Json& j, const SweptCase& c);
// A thickness search: {"thickness" (null when no step passes), "steps": [{"thickness", "passed",
// "error" (when refused), "K", "D", "checks"}], "flips": [{"from", "to", "passed"}]}.
void to_json(Json& j, const ThicknessSearch& s);
void to_json(Json& j, const ThicknessStep& s);
void to_json(Json& j, const ThicknessFlip& f);
// The project's checks: {"zone", "zoneNote", "passed", "constructions": [each construction's
// result: {"name", "kind", "K", "D", "Km", "bridges", "passed", "error" (when refused), "checks",
// "notes" (when any)}]}; a bridge {"name", "source", "psi", "lengthPerArea",
// "minimumSurfaceTemperature", "fRsi", "converged", "error"}.
void to_json(Json& j, const ProjectCheckRun& run);
void to_json(Json& j, const ConstructionResult& r);
void to_json(Json& j, const ConstructionBridge& b);
// {"project": its fields, "city", "zone", "building", "storeys", "shapeFactor", "constructions":
// [{"name", "kind", "orientations", "indoor", "section", "K", "D", "error", "limit" (when typed),
// "area", "bridges": [{"name", "file", "template", "parameters", "length", "lengthPerArea"}]}]}.
void to_json(Json& j, const ListedProject& p);
void to_json(Json& j, const ListedConstruction& c);
void to_json(Json& j, const ListedBridge& b);

// The keys of `from` (an object) after those `to` already has, in their order.
void AppendJson(Json& to, const Json& from);

} // namespace zelvin
