// The winter checks: winter (insulation and surface condensation) and condensation (internal
// condensation). Neither draws; neither needs a display.
#include "cli/Commands.h"
#include "cli/ResultJson.h"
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
    const std::string& documentCity = c.doc().cityName;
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
        {&numbers[0], &kTemperatureBound},
        {&numbers[1], &kHumidityBound},
        {&numbers[2], &kTemperatureBound},
        {&numbers[3], &kAllowedMoistureBound}};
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
    AppendJson(j, WinterInsulationReport{winter, r});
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
    AppendJson(j, CondensationReport{winter, r});
    o.out = JsonText(j);
    return o;
}

} // namespace zelvin
