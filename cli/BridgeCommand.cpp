// zelvin-cli bridge: the 2-D steady calculation of a thermal bridge file.
#include "bridge/BridgeSummary.h"
#include "bridge/BridgeTemplates.h"
#include "cli/BridgeCase.h"
#include "cli/CliCase.h"
#include "cli/MaterialCatalogue.h"
#include "document/BridgeWall.h"
#include "document/io/BridgeFile.h"

#include <charconv>

#include <cmath>
#include <memory>

namespace zelvin {

std::optional<Outcome> LoadBridgeCase(const CliOptions& options, const CliContext& context, BridgeCase& c) {
    // The library is read only when the file names one of its materials.
    std::unique_ptr<MaterialCatalogue> catalogue;
    std::string libraryRefusal;
    const BridgeMaterialLookup lookup = [&](const std::string& name) -> std::optional<BridgeLibraryMaterial> {
        if (!catalogue) {
            catalogue = std::make_unique<MaterialCatalogue>(LoadMaterialCatalogue(context));
            libraryRefusal = catalogue->refusal;
        }
        if (!catalogue->refusal.empty())
            return std::nullopt;
        const std::optional<MaterialCatalogue::Found> found = catalogue->Find(name);
        if (!found)
            return std::nullopt;
        return BridgeLibraryMaterial{found->material.conductivity, found->material.correctionFactor};
    };
    if (FileStatus read = ReadBridgeFile(options.positional[0], lookup, c.model); !read)
        return Outcome::Refused("zelvin-cli: " + read.message + "\n" + libraryRefusal);
    c.result = CalculateBridge(c.model);
    if (!c.result.ok)
        return Outcome::Refused("zelvin-cli: " + options.positional[0] + "：" + c.result.message + "\n");
    return std::nullopt;
}

Json BridgeResultJson(const BridgeCase& c) {
    const BridgeResult& r = c.result;
    Json j;
    j["cells"] = r.cells;
    Json flows = Json::array();
    for (std::size_t k = 0; k < r.heatFlows.size(); ++k)
        flows.push_back(Json{{"environment", r.environments[k]}, {"heatFlow", Number(r.heatFlows[k])}});
    j["heatFlows"] = flows;
    Json coupling = Json::array();
    for (const BridgeCoupling& p : r.coupling)
        coupling.push_back(
            Json{{"between", {r.environments[p.first], r.environments[p.second]}}, {"L2D", Number(p.l2d)}});
    j["coupling"] = coupling;
    j["psi"] = r.psi ? Number(*r.psi) : Json(nullptr);
    Json minima = Json::array();
    for (const BridgeSurfaceMinimum& m : r.minima)
        minima.push_back(Json{{"environment", r.environments[m.environment]},
                              {"temperature", Number(m.temperature)},
                              {"x", Number(m.x)},
                              {"y", Number(m.y)}});
    j["minimumSurfaceTemperature"] = minima;
    j["fRsi"] = r.fRsi ? Number(*r.fRsi) : Json(nullptr);
    Json probes = Json::array();
    for (const BridgeProbeValue& p : r.probes)
        probes.push_back(Json{{"x", Number(p.x)},
                              {"y", Number(p.y)},
                              {"temperature", p.temperature ? Number(*p.temperature) : Json(nullptr)}});
    j["probes"] = probes;
    j["dewPoint"] = r.dewPoint ? Number(*r.dewPoint) : Json(nullptr);
    j["indoorHumidity"] = Number(r.indoorHumidity);
    j["condensationFree"] = r.condensationFree ? Json(*r.condensationFree) : Json(nullptr);
    j["converged"] = r.converged;
    Json levels = Json::array();
    for (const BridgeLevel& l : r.levels)
        levels.push_back(Json{{"cellSize", Number(l.cellSize)}, {"cells", l.cells}, {"L2D", Number(l.l2d)}});
    j["levels"] = levels;
    return j;
}

Outcome BridgeResultOutcome(const CliOptions& options, const BridgeCase& c) {
    Outcome o;
    if (options.json) {
        o.out = JsonText(BridgeResultJson(c));
        return o;
    }
    for (const std::string& line : BridgeSummaryLines(c.model, c.result))
        o.out += line + "\n";
    return o;
}

Outcome RunBridgeCommand(const CliOptions& options, const CliContext& context) {
    BridgeCase c;
    if (std::optional<Outcome> refused = LoadBridgeCase(options, context, c))
        return *refused;
    return BridgeResultOutcome(options, c);
}

namespace {

bool ParseTemperature(const std::optional<std::string>& text, double& out) {
    if (!text)
        return true;
    const char* first = text->data();
    const char* last = first + text->size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && std::isfinite(out) && out >= -100 && out <= 200;
}

} // namespace

Outcome RunBridgeTemplateCommand(const CliOptions& options, const CliContext& context) {
    BridgeTemplateKind kind;
    if (!BridgeTemplateFromKey(options.positional[0], kind)) {
        Outcome o;
        o.exitCode = 2;
        o.err = "zelvin-cli: unknown bridge template '" + options.positional[0] +
                "' (slab, slab-wrapped, column, corner, reveal, parapet, balcony)\n";
        return o;
    }
    BridgeTemplateParameters parameters;
    if (!ParseTemperature(options.indoorTemperature, parameters.indoorTemperature) ||
        !ParseTemperature(options.outdoorTemperature, parameters.outdoorTemperature)) {
        Outcome o;
        o.exitCode = 2;
        o.err = "zelvin-cli: --ti and --te must be temperatures from -100 to 200\n";
        return o;
    }
    CliCase wall(context.dataDirectory);
    if (!wall.Open(options.positional[1]))
        return Outcome::Refused(wall.refusal());
    std::vector<BridgeWallLayer> layers;
    std::string error;
    if (!BridgeWallOfDocument(wall.doc(), layers, error))
        return Outcome::Refused("zelvin-cli: " + options.positional[1] + "：" + error + "\n");
    BridgeCase c;
    c.model = MakeBridgeTemplate(kind, layers, parameters, error);
    if (!error.empty())
        return Outcome::Refused("zelvin-cli: " + error + "\n");
    c.result = CalculateBridge(c.model);
    if (!c.result.ok)
        return Outcome::Refused("zelvin-cli: " + c.result.message + "\n");
    if (options.save) {
        if (FileStatus written = WriteBridgeFile(*options.save, c.model); !written)
            return Outcome::Refused("zelvin-cli: " + written.message + "\n");
    }
    return BridgeResultOutcome(options, c);
}

} // namespace zelvin
