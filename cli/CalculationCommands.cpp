// The commands that run the temperature calculation first: run, fourier, harmonic, series
// and check.
#include "cli/Commands.h"
#include "cli/CorrectedLayers.h"
#include "cli/ResultJson.h"

#include "analysis/HarmonicCheck.h"
#include "analysis/SingleHarmonic.h"
#include "document/DesignInputs.h"
#include "document/commands/FourierCommands.h"
#include "document/io/TextReport.h"
#include "engine/Verdict.h"

namespace zelvin {

namespace {

// Open, confirm the boundary conditions with the run options, compute. The verdict message is
// taken out of the case's messages.
bool Prepare(CliCase& c, const CliOptions& options, std::string& verdictText) {
    if (!c.OpenAndCompute(options.positional[0], options.run))
        return false;
    verdictText = JoinMessages(c.TakeMessages());
    return true;
}

} // namespace

Json RunResultJson(CliCase& c) {
    Json j;
    j["file"] = c.doc().pathName();
    AddCorrectedLayersAndIndices(j, c.doc());
    j["boundary"] = BoundaryJson(c.doc(), IndoorWord(c.doc().airConditionedRoom));
    j["verdict"] = ShownVerdict{c.doc().lastRun.verdict, MakeDesignConditions(c.doc()).climateSourceLine};
    AddDayResults(j, c.doc().lastRun);
    return j;
}

Outcome RunRunCommand(const CliOptions& options, const CliContext& context) {
    CliCase c(context.dataDirectory);
    std::string verdict;
    if (!Prepare(c, options, verdict))
        return Outcome::Refused(c.refusal());

    Outcome o;
    if (options.save) {
        if (!c.doc().OnSaveDocument(*options.save))
            return Outcome::Refused(JoinMessages(c.TakeMessages()));
        if (std::vector<std::string> shown = c.TakeMessages(); !shown.empty()) {
            o.exitCode = 1; // the document was written, its report was not
            o.err += JoinMessages(shown);
        }
    }
    if (options.report) {
        std::string error;
        if (!WriteOutputFile(*options.report, RenderTextReport(c.doc()), error)) {
            o.exitCode = 1;
            o.err += error + "\n";
        }
    }
    if (options.json) {
        Json j = RunResultJson(c);
        if (options.save)
            j["saved"] = *options.save;
        o.out = JsonText(j);
    } else {
        o.out = verdict;
    }
    return o;
}

Outcome RunFourierCommand(const CliOptions& options, const CliContext& context) {
    CliCase c(context.dataDirectory);
    std::string verdict;
    if (!Prepare(c, options, verdict))
        return Outcome::Refused(c.refusal());
    c.Execute(kCommandFourier);
    const std::vector<std::string> shown = c.TakeMessages();
    Outcome o;
    if (options.json) {
        Json j;
        j["messages"] = shown;
        j["coefficients"] = c.doc().fourier;
        o.out = JsonText(j);
    } else {
        o.out = JoinMessages(shown);
    }
    return o;
}

Outcome RunHarmonicCommand(const CliOptions& options, const CliContext& context) {
    const int order = std::stoi(options.positional[1]);
    CliCase c(context.dataDirectory);
    std::string verdict;
    if (!Prepare(c, options, verdict))
        return Outcome::Refused(c.refusal());
    c.Execute(kCommandFourier);
    c.TakeMessages(); // the Fourier command's own two messages
    c.host().SetHarmonicOrder(order);
    if (!c.Execute(kCommandSingleHarmonic))
        return Outcome::Refused("zelvin-cli: the single-harmonic analysis is not available\n");
    const std::vector<std::string> shown = c.TakeMessages();
    Outcome o;
    if (options.json) {
        const FourierCoefficients& f = c.doc().fourier;
        Json j;
        j["order"] = order;
        j["amplitude"] = Number(f.A[static_cast<std::size_t>(order)]);
        j["phase"] = order == 0 ? Json(nullptr) : Number(f.Fi[static_cast<std::size_t>(order)]);
        j["messages"] = shown;
        if (order >= 1 && c.doc().lastHarmonic)
            AppendJson(j, *c.doc().lastHarmonic);
        o.out = JsonText(j);
    } else {
        o.out = JoinMessages(shown);
    }
    return o;
}

Outcome RunSeriesCommand(const CliOptions& options, const CliContext& context) {
    CliCase c(context.dataDirectory);
    std::string verdict;
    if (!Prepare(c, options, verdict))
        return Outcome::Refused(c.refusal());
    const TempField& f = c.field();
    const int outer = f.columnCount + 1;
    std::string csv =
        "minute,inner_surface,outer_surface,indoor_air,outdoor_air,sol_air,inner_flow,outer_flow\n";
    for (int k = 0; k < kSamplesPerDay; ++k) {
        const auto& row = f.fieldHistory[static_cast<std::size_t>(k)];
        csv += std::to_string(5 * k) + "," + FloatText(row[0]) + "," +
               FloatText(row[static_cast<std::size_t>(outer)]) + "," + FloatText(f.indoorAirSeries[k]) + "," +
               FloatText(f.outdoorAirSeries[k]) + "," + FloatText(f.solAirSeries[k]) + "," +
               FloatText(f.innerFlowSeries[k]) + "," + FloatText(f.outerFlowSeries[k]) + "\n";
    }
    std::string error;
    if (!WriteOutputFile(*options.csv, csv, error))
        return Outcome::Refused(error + "\n");
    Outcome o;
    if (options.json) {
        Json j;
        j["file"] = *options.csv;
        j["rows"] = kSamplesPerDay;
        o.out = JsonText(j);
    }
    return o;
}

Outcome RunCheckCommand(const CliOptions& options, const CliContext& context) {
    CliCase c(context.dataDirectory);
    std::string verdict;
    if (!Prepare(c, options, verdict))
        return Outcome::Refused(c.refusal());
    HarmonicCheckFigures f;
    if (ComputeHarmonicCheck(c.field(), MakeDesignSection(c.doc()), f) == 0)
        return Outcome::Refused(JoinMessages(c.TakeMessages()));
    Outcome o;
    if (options.json) {
        o.out = JsonText(Json(f));
    } else {
        o.out = HarmonicCheckMessage(f) + "\n";
    }
    return o;
}

} // namespace zelvin
