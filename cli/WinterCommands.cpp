// The winter checks: winter (insulation and surface condensation) and condensation (internal
// condensation). Neither draws; neither needs a display.
#include "cli/Commands.h"
#include "engine/InputBounds.h"

#include "document/WinterCheck.h"
#include "platform/Gbk.h"

#include <charconv>
#include <cmath>

namespace zelvin {

namespace {

bool ParseNumber(const std::string& text, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return !text.empty() && ec == std::errc() && ptr == last && std::isfinite(out);
}

Outcome UsageError(const std::string& message) {
    Outcome o;
    o.exitCode = 2;
    o.err = "zelvin-cli: " + message + "\n";
    return o;
}

// The document, its winter conditions with the options applied, and the case put together.
// Returns an empty optional outcome when the case is ready.
std::optional<Outcome> PrepareCase(const CliOptions& options, const CliContext& context, CliCase& c,
                                   WinterData& data, WinterCase& winter) {
    WinterSettings settings;
    if (std::optional<Outcome> wrong = ApplyWinterOptions(options, settings))
        return wrong;

    if (!c.Open(options.positional[0]))
        return Outcome::Refused(c.refusal());
    const nlohmann::json& companion = c.doc().companion();
    settings = ReadWinterSettings(companion);
    if (options.run.city)
        settings.city = *options.run.city;
    ApplyWinterOptions(options, settings);

    std::string error;
    const std::string userLibrary =
        context.userDataDirectory.empty() ? std::string() : context.userDataDirectory + "UserMaterial.txt";
    if (!LoadWinterData(context.dataDirectory, data, error, userLibrary))
        return Outcome::Refused("zelvin-cli: " + error + "\n");
    const std::string documentCity = GbkToUtf8(FieldText(c.doc().cityName, sizeof c.doc().cityName));
    if (!PrepareWinterCase(c.field(), companion, settings, documentCity, data, winter, error))
        return Outcome::Refused("zelvin-cli: " + error + "\n");
    return std::nullopt;
}

} // namespace

std::optional<Outcome> ApplyWinterOptions(const CliOptions& options, WinterSettings& settings) {
    struct NumberOption {
        const std::optional<std::string>& text;
        const char* name;
        double* target;
    };
    double ti = 0, rh = 0, te = 0, dw = 0;
    const NumberOption numbers[] = {{options.indoorTemperature, "--ti", &ti},
                                    {options.indoorHumidity, "--rh", &rh},
                                    {options.outdoorTemperature, "--te", &te},
                                    {options.allowedMoisture, "--allowed-moisture", &dw}};
    for (const NumberOption& n : numbers)
        if (n.text && !ParseNumber(*n.text, *n.target))
            return UsageError(std::string(n.name) + " must be a number, not '" + *n.text + "'");
    // Within the bounds every front end shares.
    const std::pair<const NumberOption*, const InputBound*> bounded[] = {
        {&numbers[0], &kTemperatureBound}, {&numbers[1], &kHumidityBound}, {&numbers[2], &kTemperatureBound}};
    for (const auto& [n, bound] : bounded)
        if (n->text)
            if (std::string why = OutsideBound(*bound, *n->target); !why.empty())
                return Outcome::Refused("zelvin-cli: " + std::string(n->name) + ": " + why + "\n");

    std::optional<ConstructionKind> kind;
    if (options.kind) {
        kind = KindFromWord(*options.kind);
        if (!kind || !IsWinterKind(*kind))
            return UsageError("--kind must be one of " + WinterKindWords() + ", not '" + *options.kind + "'");
    }
    if (options.indoorTemperature)
        settings.indoorTemperature = ti;
    if (options.indoorHumidity)
        settings.indoorHumidity = rh;
    if (options.outdoorTemperature)
        settings.outdoorTemperature = te;
    if (options.target)
        settings.target = *options.target == "dew" ? WinterTarget::NoCondensation : WinterTarget::Comfort;
    if (options.allowedMoisture)
        settings.allowedMoistureIncrease = dw;
    if (kind)
        settings.kind = kind;
    if (options.ribbedCeiling)
        settings.ribbedCeiling = *options.ribbedCeiling;
    return std::nullopt;
}

Outcome RunWinterCommand(const CliOptions& options, const CliContext& context) {
    CliCase c(context.dataDirectory);
    WinterData data;
    WinterCase winter;
    if (auto refused = PrepareCase(options, context, c, data, winter))
        return *refused;
    const WinterInsulationResult r = ComputeWinterInsulation(winter.section, winter.insulation);
    if (!r.ok)
        return Outcome::Refused("zelvin-cli: " + CondensationRefusal(data, r.message) + "\n");
    Outcome o;
    if (!options.json) {
        o.out = WinterInsulationText(winter, r) + "\n";
        return o;
    }
    Json j;
    j["file"] = c.doc().pathName();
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
    o.out = JsonText(j);
    return o;
}

Outcome RunCondensationCommand(const CliOptions& options, const CliContext& context) {
    CliCase c(context.dataDirectory);
    WinterData data;
    WinterCase winter;
    if (auto refused = PrepareCase(options, context, c, data, winter))
        return *refused;
    if (!HasHeatingPeriod(winter))
        return Outcome::Refused("zelvin-cli: " + winter.city.name +
                                " 的气象数据没有供暖期（供暖期天数为 0），不做内部冷凝验算。\n");
    const CondensationResult r = ComputeInternalCondensation(winter.section, winter.condensation);
    if (!r.ok)
        return Outcome::Refused("zelvin-cli: " + CondensationRefusal(data, r.message) + "\n");
    Outcome o;
    if (!options.json) {
        o.out = CondensationText(winter, r) + "\n";
        return o;
    }
    Json j;
    j["file"] = c.doc().pathName();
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
    for (const CondensationPoint& p : r.points) {
        Json q;
        q["position"] = Number(p.position * 1000.0);
        q["temperature"] = Number(p.temperature);
        q["saturationPressure"] = Number(p.saturationPressure);
        q["vapourPressure"] = Number(p.vapourPressure);
        points.push_back(std::move(q));
    }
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
    o.out = JsonText(j);
    return o;
}

} // namespace zelvin
