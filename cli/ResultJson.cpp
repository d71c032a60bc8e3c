#include "cli/ResultJson.h"

#include "analysis/FourierCoefficients.h"
#include "analysis/HarmonicCheck.h"
#include "analysis/SingleHarmonic.h"
#include "cli/CliOptions.h"
#include "cli/EnvelopeJson.h"
#include "cli/ProjectCheckRun.h"
#include "cli/SweepCase.h"
#include "cli/SweepRow.h"
#include "document/EnvelopeCheck.h"
#include "document/LayerThicknessSearch.h"
#include "document/Project.h"
#include "document/WinterCheck.h"
#include "document/data/ClimateZone.h"
#include "engine/DayResult.h"
#include "engine/SteadyIndices.h"
#include "engine/Verdict.h"

namespace zelvin {

namespace {

Json Optional(const std::optional<double>& v) {
    return v ? Number(*v) : Json(nullptr);
}

Json TextOrNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

} // namespace

void AppendJson(Json& to, const Json& from) {
    for (const auto& [key, value] : from.items())
        to[key] = value;
}

void to_json(Json& j, const ShownVerdict& shown) {
    const Verdict& v = shown.verdict;
    j = Json::object();
    j["text"] = shown.climateSourceLine.empty() ? v.text : v.text + "\n" + shown.climateSourceLine;
    if (v.orientationError) {
        j["kind"] = nullptr;
        j["heavy"] = nullptr;
        j["limit"] = nullptr;
        j["theta"] = Number(v.theta);
        j["passed"] = nullptr;
        return;
    }
    j["kind"] = v.isRoof ? "roof" : "wall";
    j["heavy"] = v.airConditioned ? Json(v.heavy) : Json(nullptr);
    j["limit"] = Number(v.limit);
    j["theta"] = Number(v.theta);
    j["passed"] = v.passed;
}

void to_json(Json& j, const FourierCoefficients& f) {
    const auto list = [](const std::array<float, 51>& values, bool fromOne) {
        Json a = Json::array();
        for (std::size_t k = 0; k < values.size(); ++k)
            a.push_back(fromOne && k == 0 ? Json(nullptr) : Number(values[k]));
        return a;
    };
    j = Json::object();
    j["a"] = list(f.a, false);
    j["b"] = list(f.b, true);
    j["A"] = list(f.A, false);
    j["Fi"] = list(f.Fi, true);
}

void to_json(Json& j, const HarmonicResponse& r) {
    j = Json::object();
    j["countsAgree"] = r.countsAgree;
    j["attenuation"] = r.attenuationKnown && !r.attenuationInfinite ? Number(r.attenuation) : Json(nullptr);
    j["lagMinutes"] = r.lagKnown ? Json(r.lagMinutes) : Json(nullptr);
}

void to_json(Json& j, const HarmonicCheckFigures& f) {
    const HarmonicProperties& m = f.method;
    j = Json::object();
    j["decrementFactor"] = Number(m.decrementFactor);
    j["steadyK"] = Number(m.steadyK);
    j["timeShiftHours"] = Number(m.timeShiftHours);
    j["periodicTransmittance"] = Number(m.transmittance);
    j["admittanceInner"] = Number(m.admittanceInner);
    j["admittanceOuter"] = Number(m.admittanceOuter);
    j["arealHeatCapacityInner"] = Number(m.arealHeatCapacityInner);
    j["arealHeatCapacityOuter"] = Number(m.arealHeatCapacityOuter);
    j["harmonicAttenuation"] = Number(f.harmonicAttenuation);
    j["harmonicLagMinutes"] = Number(f.harmonicLagMinutes);
    j["computedAttenuation"] = f.computedAttenuationKnown ? Number(f.computedAttenuation) : Json(nullptr);
    j["computedLagMinutes"] = f.computedLagKnown ? Number(f.computedLagMinutes) : Json(nullptr);
    j["periodicResidual"] = Number(f.periodicResidual);
    j["message"] = HarmonicCheckMessage(f);
}

void to_json(Json& j, const ClimateZone& z) {
    j = Json::object();
    j["city"] = z.city;
    j["firstLevel"] = z.firstLevel;
    j["zone"] = z.code;
    j["zoneName"] = z.name;
    j["outsideRanges"] = z.outsideRanges;
    j["hdd18"] = Number(z.hdd18);
    j["cdd26"] = Number(z.cdd26);
    j["stationId"] = z.stationId;
    j["station"] = z.station;
    j["stationDistanceKm"] = Number(z.distanceKm);
    j["stationFlag"] = z.stationFlag;
    j["confidence"] = z.confidence;
    j["source"] = z.source;
}

void to_json(Json& j, const CheckRow& row) {
    j = Json::object();
    j["check"] = CheckWord(row.check);
    if (row.check == CheckKind::Summer)
        j["orientation"] = row.orientation ? Json(OrientationKey(*row.orientation)) : Json(nullptr);
    if (!row.part.empty())
        j["part"] = row.part;
    j["passed"] = row.passed;
    j["value"] = Optional(row.value);
    j["limit"] = Optional(row.limit);
    j["margin"] = Optional(row.margin);
    j["text"] = row.text;
    if (row.check == CheckKind::Energy) {
        j["limitSource"] = row.limitSource;
        j["confidence"] = row.confidence.empty() ? Json(nullptr) : Json(row.confidence);
        if (!row.crossCheck.empty())
            j["crossCheck"] = row.crossCheck;
        if (!row.valueBasis.empty())
            j["valueBasis"] = row.valueBasis;
    }
}

void to_json(Json& j, const WinterInsulationReport& report) {
    const WinterCase& winter = report.winter;
    const WinterInsulationResult& r = report.result;
    j = Json::object();
    j["city"] = winter.city.name;
    j["kind"] = KindWord(winter.kind);
    j["zone"] = winter.zone ? Json(winter.zone->code) : Json(nullptr);
    j["outdoorTemperatureType"] =
        OutdoorTemperatureTypeText(winter).empty() ? Json(nullptr) : Json(OutdoorTemperatureTypeText(winter));
    j["heatingDesignTemperature"] = winter.station ? Number(winter.station->winterDesignTemperature)
                                                   : Number(winter.city.heatingTemperature);
    j["lowestDailyMean"] = winter.station ? Number(winter.station->lowestDailyMean) : Json(nullptr);
    j["hvacHeatingDesignTemperature"] = Number(winter.city.heatingTemperature);
    j["innerSurfaceResistance"] = Number(winter.insulation.innerResistance);
    j["ribbedCeiling"] = winter.settings.ribbedCeiling;
    j["outerSurfaceResistance"] = Number(winter.insulation.outerResistance);
    j["surfaceResistanceSource"] = winter.resistances.clause;
    if (winter.station) {
        Json st;
        st["id"] = winter.station->stationId;
        st["name"] = winter.station->station;
        st["distanceKm"] = Number(winter.station->distanceKm);
        st["flag"] = winter.station->flag;
        st["source"] = winter.station->stationSource;
        j["station"] = std::move(st);
    }
    j["target"] = winter.insulation.target == WinterTarget::Comfort ? "comfort" : "dew";
    j["indoorTemperature"] = Number(winter.insulation.indoorTemperature);
    j["indoorHumidity"] = Number(winter.insulation.indoorHumidity);
    j["outdoorTemperature"] = Number(winter.insulation.outdoorTemperature);
    j["R"] = Number(r.layerResistance);
    j["R0"] = Number(r.R0);
    j["K"] = Number(r.K);
    j["D"] = Number(r.D);
    j["innerSurfaceTemperature"] = Number(r.innerSurfaceTemperature);
    j["deltaT"] = Number(r.deltaT);
    j["limit"] = Number(r.limit);
    j["minimumR"] = Number(r.minimumR);
    j["minimumR0"] = Number(r.minimumR0);
    j["epsilon1"] = Number(r.epsilon1);
    j["epsilon2"] = Number(r.epsilon2);
    j["requiredR"] = Number(r.requiredR);
    j["requiredR0"] = Number(r.requiredR0);
    j["margin"] = Number(r.margin);
    j["dewPoint"] = Number(r.dewPoint);
    j["surfaceCondensation"] = r.surfaceCondensation;
    j["passed"] = r.passed;
    j["unverifiedDefaults"] = WinterUnverifiedDefaults(winter, r);
    j["text"] = WinterInsulationText(winter, r);
}

void to_json(Json& j, const CondensationPoint& p) {
    j = Json::object();
    j["position"] = Number(p.position * 1000.0);
    j["temperature"] = Number(p.temperature);
    j["saturationPressure"] = Number(p.saturationPressure);
    j["vapourPressure"] = Number(p.vapourPressure);
}

void to_json(Json& j, const CondensationReport& report) {
    const WinterCase& winter = report.winter;
    const CondensationResult& r = report.result;
    j = Json::object();
    j["city"] = winter.city.name;
    j["indoorTemperature"] = Number(winter.condensation.indoorTemperature);
    j["indoorHumidity"] = Number(winter.condensation.indoorHumidity);
    j["outdoorTemperature"] = Number(winter.condensation.outdoorTemperature);
    j["outdoorHumidity"] = Number(winter.condensation.outdoorHumidity);
    j["heatingDays"] = Number(winter.condensation.heatingDays);
    j["kind"] = KindWord(winter.kind);
    j["zone"] = winter.zone ? Json(winter.zone->code) : Json(nullptr);
    j["innerSurfaceResistance"] = Number(winter.condensation.innerResistance);
    j["outerSurfaceResistance"] = Number(winter.condensation.outerResistance);
    j["heatingPeriodSource"] = !winter.heatingFromData     ? "typed"
                               : winter.heatingFromStation ? "CBED"
                                                           : "GB 50736-2012";
    j["indoorVapourPressure"] = Number(r.indoorVapourPressure);
    j["outdoorVapourPressure"] = Number(r.outdoorVapourPressure);
    j["R0"] = Number(r.R0);
    j["H0"] = Number(r.H0);
    Json points = Json::array();
    for (const CondensationPoint& p : r.points)
        points.push_back(Json(p));
    j["interfaces"] = std::move(points);
    j["condensation"] = r.condensation;
    j["interface"] = r.interface >= 0 ? Json(r.interface) : Json(nullptr);
    Json insulation = Json::array();
    for (int k : r.insulationLayers)
        insulation.push_back(k + 1); // layer numbers, 1 on the room side
    j["insulationLayers"] = std::move(insulation);
    j["moistureRow"] = r.moistureRow.empty() ? Json(nullptr) : Json(r.moistureRow);
    j["allowedMoistureIncrease"] =
        r.allowedMoistureIncrease ? Number(*r.allowedMoistureIncrease) : Json(nullptr);
    j["requiredInnerResistance"] =
        r.requiredInnerResistance ? Number(*r.requiredInnerResistance) : Json(nullptr);
    j["innerResistance"] = r.interface >= 0 ? Number(r.innerResistance) : Json(nullptr);
    j["passed"] = r.passed;
    j["text"] = CondensationText(winter, r);
}

void to_json(Json& j, const StoredResults& r) {
    j = Json::object();
    j["inertiaD"] = Number(r.indices.D);
    j["coefficientK"] = Number(r.indices.K);
    j["seriesStats"] = SeriesStatsJson(r.day.seriesStats);
    j["extremeTimes"] = ExtremeTimesJson(r.day.extremeTimes);
    j["dailyHeat"] = DailyHeatJson(r.day.dailyHeat);
}

void to_json(Json& j, const SweptCase& swept) {
    const SweepCase& c = swept.sweepCase;
    const SweepRow& r = swept.row;
    j = Json::object();
    j["city"] = c.cityName;
    j["cityIndex"] = c.city;
    j["orientation"] = OrientationWord(c.orientation);
    j["indoor"] = IndoorWord(c.indoorCondition == 0);
    j["D"] = Number(r.D);
    j["K"] = Number(r.K);
    j["thetaMax"] = Number(r.theta);
    j["limit"] = r.judged ? Number(r.limit) : Json(nullptr);
    j["passed"] = r.judged ? Json(r.passed) : Json(nullptr);
    j["lagMinutes"] = r.lagMinutes ? Json(*r.lagMinutes) : Json(nullptr);
    j["attenuation"] = r.attenuation ? Number(*r.attenuation) : Json(nullptr);
}

void to_json(Json& j, const ThicknessStep& s) {
    const ConstructionResult& r = s.result;
    j = Json::object();
    j["thickness"] = Number(s.thicknessMm);
    j["passed"] = r.passed;
    if (!r.error.empty())
        j["error"] = r.error;
    j["K"] = r.ok ? Number(r.K) : Json(nullptr);
    j["D"] = r.ok ? Number(r.D) : Json(nullptr);
    j["checks"] = CheckRowsJson(r);
}

void to_json(Json& j, const ThicknessFlip& f) {
    j = Json{{"from", Number(f.fromMm)}, {"to", Number(f.toMm)}, {"passed", f.passed}};
}

void to_json(Json& j, const ThicknessSearch& s) {
    j = Json::object();
    j["thickness"] = Optional(s.thicknessMm);
    j["steps"] = s.steps;
    j["flips"] = s.flips;
}

void to_json(Json& j, const ConstructionBridge& b) {
    const BridgeFigures& f = b.figures;
    j = Json{{"name", b.name},
             {"source", b.source},
             {"psi", Optional(f.psi)},
             {"lengthPerArea", Optional(b.lengthPerArea)},
             {"minimumSurfaceTemperature", Optional(f.minimumSurfaceTemperature)},
             {"fRsi", Optional(f.fRsi)},
             {"converged", f.converged},
             {"error", TextOrNull(b.error)}};
}

void to_json(Json& j, const ConstructionResult& r) {
    j = Json::object();
    j["name"] = r.name;
    j["kind"] = KindWord(r.kind);
    j["K"] = r.ok ? Number(r.K) : Json(nullptr);
    j["D"] = r.ok ? Number(r.D) : Json(nullptr);
    j["Km"] = Optional(r.Km);
    j["bridges"] = r.bridges;
    j["passed"] = r.passed;
    if (!r.error.empty())
        j["error"] = r.error;
    j["checks"] = CheckRowsJson(r);
    if (!r.notes.empty())
        j["notes"] = r.notes;
}

void to_json(Json& j, const ProjectCheckRun& run) {
    bool passed = !run.results.empty();
    for (const ConstructionResult& r : run.results)
        passed = passed && r.passed;
    j = Json::object();
    j["zone"] = TextOrNull(run.zone);
    j["zoneNote"] = run.zoneNote;
    j["passed"] = passed;
    j["constructions"] = run.results;
}

void to_json(Json& j, const ListedBridge& listed) {
    const ProjectBridge& b = listed.bridge;
    j = Json::object();
    j["name"] = b.name;
    j["file"] = TextOrNull(b.file);
    j["template"] = TextOrNull(b.templateKey);
    Json parameters = Json::object();
    for (const auto& [key, value] : b.parameters)
        parameters[key] = Number(value);
    j["parameters"] = std::move(parameters);
    j["length"] = Optional(b.length);
    j["lengthPerArea"] = Optional(listed.construction.LengthPerArea(b));
}

void to_json(Json& j, const ListedConstruction& listed) {
    const ProjectConstruction& c = listed.construction;
    j = Json::object();
    j["name"] = c.name;
    j["kind"] = KindWord(c.kind);
    Json orientations = Json::array();
    for (int o : c.orientations)
        orientations.push_back(OrientationKey(o));
    j["orientations"] = std::move(orientations);
    j["indoor"] = IndoorWord(c.indoorCondition == 0);
    j["section"] = c.section;
    if (const ConstructionResult* r = listed.result) {
        j["K"] = r->ok ? Number(r->K) : Json(nullptr);
        j["D"] = r->ok ? Number(r->D) : Json(nullptr);
        j["error"] = r->ok ? Json(nullptr) : Json(r->error);
    } else {
        j["K"] = nullptr;
        j["D"] = nullptr;
        j["error"] = listed.openRefusal;
    }
    if (c.limit)
        j["limit"] = {{"value", Number(c.limit->value)}, {"note", c.limit->note}};
    j["area"] = Optional(c.area);
    Json bridges = Json::array();
    for (const ProjectBridge& b : c.bridges)
        bridges.push_back(Json(ListedBridge{c, b}));
    j["bridges"] = std::move(bridges);
}

void to_json(Json& j, const ListedProject& listed) {
    const Project& p = listed.project;
    j = Json::object();
    j["project"] = Json{{"name", p.name},         {"site", p.site},       {"organisation", p.organisation},
                        {"designer", p.designer}, {"checker", p.checker}, {"reviewer", p.reviewer},
                        {"date", p.date}};
    j["city"] = p.city;
    j["zone"] = TextOrNull(listed.zone);
    j["building"] = BuildingWord(p.building);
    j["storeys"] = p.storeys ? Json(*p.storeys) : Json(nullptr);
    j["shapeFactor"] = Optional(p.shapeFactor);
    j["constructions"] = listed.constructions;
}

} // namespace zelvin
