// The chart command: one drawing of the program into a PNG or SVG picture.
#include "cli/draw/DrawingCommands.h"

#include "document/CommandRegistry.h"
#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "document/commands/FourierCommands.h"
#include "document/commands/WinterCommands.h"
#include "engine/LayerDrawing.h"
#include "platform/RecordingSurface.h"
#include "qt/ImageExport.h"

#include <charconv>
#include <tuple>

namespace zelvin {

namespace {

enum class ChartKind { construction, kd, command, approximation, harmonic, condensation };

struct ChartRequest {
    ChartKind kind = ChartKind::construction;
    std::string_view commandId{};
    int order = 0;
    CondensationAxis axis = CondensationAxis::Resistance;
};

bool ParseKind(const std::string& text, ChartRequest& out) {
    static const std::pair<const char*, std::string_view> commands[] = {
        {"indoor", kCommandIndoorSide},
        {"outdoor", kCommandOutdoorSide},
        {"envelope", kCommandEnvelopeAttenuation},
        {"inner", kCommandInnerSurfaceAttenuation},
        {"twoway", kCommandTwoWayWave},
    };
    if (text == "construction") {
        out.kind = ChartKind::construction;
        return true;
    }
    if (text == "condensation" || text == "condensation:thickness") {
        out.kind = ChartKind::condensation;
        out.axis = text == "condensation" ? CondensationAxis::Resistance : CondensationAxis::Thickness;
        return true;
    }
    if (text == "kd") {
        out.kind = ChartKind::kd;
        out.commandId = kCommandKAndD;
        return true;
    }
    for (const auto& [name, id] : commands)
        if (text == name) {
            out.kind = ChartKind::command;
            out.commandId = id;
            return true;
        }
    for (const auto& [prefix, kind, id] :
         {std::tuple{"approx:", ChartKind::approximation, kCommandApproximation},
          std::tuple{"harmonic:", ChartKind::harmonic, kCommandSingleHarmonic}}) {
        const std::string p = prefix;
        if (text.compare(0, p.size(), p) != 0)
            continue;
        const char* first = text.data() + p.size();
        const char* last = text.data() + text.size();
        int order = -1;
        auto [ptr, ec] = std::from_chars(first, last, order);
        if (ec != std::errc() || ptr != last || first == last || order < 0 || order > 50)
            return false;
        out.kind = kind;
        out.commandId = id;
        out.order = order;
        return true;
    }
    return false;
}

std::string WaveState(const TempField& f) {
    const auto& indoor = f.seriesStats[kIndoorAir];
    const auto& solAir = f.seriesStats[kSolAir];
    return std::string("here the indoor air ") + (indoor[kMax] == indoor[kMin] ? "is constant" : "varies") +
           " and the sol-air temperature " + (solAir[kMax] == solAir[kMin] ? "is constant" : "varies");
}

// Why the program would not offer a chart for this case.
std::string NotOfferedReason(std::string_view commandId, CliCase& c) {
    const TempField& f = c.field();
    if (commandId == kCommandEnvelopeAttenuation)
        return "'envelope' (围护结构衰减、延迟) is offered only when the indoor air is constant and the "
               "sol-air "
               "temperature varies; " +
               WaveState(f);
    if (commandId == kCommandInnerSurfaceAttenuation)
        return "'inner' (室内表面衰减、延迟) is offered only when the sol-air temperature is constant and "
               "the indoor "
               "air varies; " +
               WaveState(f);
    if (commandId == kCommandTwoWayWave)
        return "'twoway' (最高温度、衰减和延迟) is offered only when both the indoor air and the sol-air "
               "temperature vary; " +
               WaveState(f);
    return "the program does not offer this chart for the case";
}

Outcome Written(const CliOptions& options, const ExportResult& written,
                const std::vector<std::string>& shown) {
    if (!written)
        return Outcome::Refused(written.message + "\n");
    Outcome o;
    if (options.json) {
        Json j;
        j["file"] = options.png ? *options.png : *options.svg;
        j["kind"] = options.positional[1];
        j["messages"] = shown;
        o.out = JsonText(j);
    } else {
        o.out = JoinMessages(shown);
    }
    return o;
}

// The internal condensation chart of the document's winter case (--city chooses the city of
// the winter data); no temperature run is needed.
Outcome CondensationChart(const CliOptions& options, const CliContext&, const ChartRequest& request,
                          CliCase& c) {
    if (!c.Open(options.positional[0]))
        return Outcome::Refused(c.refusal());
    if (options.run.city) {
        WinterSettings settings = ReadWinterSettings(c.doc().companion());
        settings.city = *options.run.city;
        WriteWinterSettings(c.doc().companion(), settings);
    }
    WinterData data;
    WinterCase winter;
    std::string error;
    if (!PrepareDocumentWinterCase(c.doc(), data, winter, error))
        return Outcome::Refused("zelvin-cli: " + error + "\n");
    if (!HasHeatingPeriod(winter))
        return Outcome::Refused("zelvin-cli: " + winter.city.name +
                                " 的气象数据没有供暖期，不做内部冷凝验算。\n");
    const CondensationResult r = ComputeInternalCondensation(winter.section, winter.condensation);
    if (!r.ok)
        return Outcome::Refused("zelvin-cli: " + r.message + "\n");
    const DrawFunction draw = [&](DrawingSurface& surface) {
        DrawDocumentCondensationChart(surface, winter, r, request.axis);
    };
    const ExportResult written = options.png ? ExportPng(*options.png, draw) : ExportSvg(*options.svg, draw);
    return Written(options, written, {CondensationText(winter, r)});
}

} // namespace

Outcome RunChartCommand(const CliOptions& options, const CliContext& context) {
    ChartRequest request;
    if (!ParseKind(options.positional[1], request)) {
        Outcome o;
        o.exitCode = 2;
        o.err =
            "zelvin-cli: unknown chart kind '" + options.positional[1] +
            "' (construction, kd, indoor, outdoor, envelope, inner, twoway, approx:N, harmonic:N with N = "
            "0..50, condensation, condensation:thickness)\n\n" +
            UsageText();
        return o;
    }
    CliCase c(context.dataDirectory);
    if (request.kind == ChartKind::condensation)
        return CondensationChart(options, context, request, c);
    if (request.kind == ChartKind::construction || request.kind == ChartKind::kd) {
        if (!c.Open(options.positional[0]))
            return Outcome::Refused(c.refusal());
    } else if (!c.OpenAndCompute(options.positional[0], options.run)) {
        return Outcome::Refused(c.refusal());
    }
    c.TakeMessages(); // the verdict of the run belongs to `run`

    if (request.kind == ChartKind::kd) {
        if (!IsCommandEnabled(kCommandKAndD, c.doc()))
            return Outcome::Refused("zelvin-cli: the document has no layers\n");
        // The listing's checks first, so that a refused section writes no picture.
        RecordingSurface trial;
        c.host().SetSurface(&trial);
        c.Execute(kCommandKAndD);
        c.host().SetSurface(nullptr);
        if (std::vector<std::string> shown = c.TakeMessages(); !shown.empty())
            return Outcome::Refused(JoinMessages(shown));
    }
    if (request.kind == ChartKind::approximation || request.kind == ChartKind::harmonic) {
        c.Execute(kCommandFourier);
        c.TakeMessages();
        c.host().SetHarmonicOrder(request.order);
    }
    if (request.kind != ChartKind::construction && !IsCommandEnabled(request.commandId, c.doc()))
        return Outcome::Refused("zelvin-cli: " + NotOfferedReason(request.commandId, c) + "\n");

    const DrawFunction draw = [&](DrawingSurface& surface) {
        if (request.kind == ChartKind::construction) {
            const TempField& f = c.field();
            DrawLayerSet(surface, f.layerSet, c.state().viewGeometry(0), f.showGrid);
            return;
        }
        c.host().SetSurface(&surface);
        c.Execute(request.commandId);
        c.host().SetSurface(nullptr);
    };
    const ExportResult written = options.png ? ExportPng(*options.png, draw) : ExportSvg(*options.svg, draw);
    return Written(options, written, c.TakeMessages());
}

} // namespace zelvin
