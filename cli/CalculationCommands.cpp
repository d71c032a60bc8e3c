// The commands that run the temperature calculation first: run, fourier, harmonic, series
// and check.
#include "cli/Commands.h"
#include "cli/CorrectedLayers.h"

#include "analysis/HarmonicCheck.h"
#include "analysis/SingleHarmonic.h"
#include "document/DesignInputs.h"
#include "document/commands/FourierCommands.h"
#include "document/io/TextReport.h"
#include "engine/Verdict.h"

namespace zelvin {

namespace {

Json VerdictJson(const Verdict& v, const std::string& climateSourceLine) {
    Json j;
    // As the run shows it: with the line that says what the climate data is.
    j["text"] = climateSourceLine.empty() ? v.text : v.text + "\n" + climateSourceLine;
    if (v.orientationError) {
        j["kind"] = nullptr;
        j["heavy"] = nullptr;
        j["limit"] = nullptr;
        j["theta"] = Number(v.theta);
        j["passed"] = nullptr;
        return j;
    }
    j["kind"] = v.isRoof ? "roof" : "wall";
    j["heavy"] = v.airConditioned ? Json(v.heavy) : Json(nullptr);
    j["limit"] = Number(v.limit);
    j["theta"] = Number(v.theta);
    j["passed"] = v.passed;
    return j;
}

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
    j["boundary"] = BoundaryJson(c.doc(), IndoorWord(c.state().airConditionedRoom));
    j["verdict"] = VerdictJson(c.doc().lastRun.verdict, MakeDesignConditions(c.doc()).climateSourceLine);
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
        const FourierCoefficients& f = c.doc().fourier;
        Json j;
        j["messages"] = shown;
        Json coefficients;
        auto list = [](const std::array<float, 51>& values, bool fromOne) {
            Json a = Json::array();
            for (std::size_t k = 0; k < values.size(); ++k)
                a.push_back(fromOne && k == 0 ? Json(nullptr) : Number(values[k]));
            return a;
        };
        coefficients["a"] = list(f.a, false);
        coefficients["b"] = list(f.b, true);
        coefficients["A"] = list(f.A, false);
        coefficients["Fi"] = list(f.Fi, true);
        j["coefficients"] = std::move(coefficients);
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
        if (order >= 1 && c.doc().lastHarmonic) {
            const HarmonicResponse& r = *c.doc().lastHarmonic;
            j["countsAgree"] = r.countsAgree;
            j["attenuation"] =
                r.attenuationKnown && !r.attenuationInfinite ? Number(r.attenuation) : Json(nullptr);
            j["lagMinutes"] = r.lagKnown ? Json(r.lagMinutes) : Json(nullptr);
        }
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
        const HarmonicProperties& m = f.method;
        Json j;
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
        o.out = JsonText(j);
    } else {
        o.out = HarmonicCheckMessage(f) + "\n";
    }
    return o;
}

} // namespace zelvin
