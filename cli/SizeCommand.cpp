// zelvin-cli size: the smallest thickness of one layer that passes every check of the
// construction, every step up to the maximum checked (a thicker layer need not pass: the
// summer limit changes at D = 2.5).
#include "cli/Commands.h"
#include "cli/EnvelopeJson.h"
#include "cli/ResultJson.h"

#include "document/EnvelopeCheck.h"
#include "document/LayerThicknessSearch.h"

#include <cstdio>

namespace zelvin {

namespace {

Outcome Usage(const std::string& why) {
    Outcome o;
    o.exitCode = 2;
    o.err = "zelvin-cli: " + why + "\n\n" + HelpText("size");
    return o;
}

std::string Mm(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace

Outcome RunSizeCommand(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[0];
    ThicknessSearchSettings settings;
    std::string why;
    if (options.step && !ParseSearchLength(*options.step, settings.stepMm))
        return Usage("--step must be a positive number of millimetres, not '" + *options.step + "'");
    if (options.max && !ParseSearchLength(*options.max, settings.maxMm))
        return Usage("--max must be a positive number of millimetres, not '" + *options.max + "'");
    if (!SearchStepsFit(settings, why))
        return Usage(why);
    CheckSelection selection;
    if (options.checks) {
        const std::optional<CheckSelection> s = ParseCheckSelection(*options.checks, why);
        if (!s)
            return Usage(why);
        selection = *s;
    }
    EnvelopeContext ec;
    ec.city = *options.run.city;
    ec.building = options.building ? *BuildingFromWord(*options.building) : BuildingType::Residential;
    ec.storeys = options.storeys;
    if (options.shapeFactor) {
        double s = 0;
        if (!ParseSearchLength(*options.shapeFactor, s))
            return Usage("--shape-factor must be a positive number, not '" + *options.shapeFactor + "'");
        ec.shapeFactor = s;
    }

    CliCase c(context.dataDirectory);
    if (!c.Open(path))
        return Outcome::Refused(c.refusal());
    ProjectConstruction construction;
    construction.name = path;
    if (!ConstructionFromOptions(options, StoredIndoorWord(c.field()) == "ac" ? 0 : 1, construction, why))
        return Usage(why);
    EnvelopeCheck check;
    std::string error;
    if (!LoadEnvelopeCheck(context, check, error))
        return Outcome::Refused(error);
    ec.zone = check.ZoneFor(ec.city, options.zone.value_or(""));

    const int slot = *options.at - 1;
    const ThicknessSearch search =
        SearchLayerThickness(c.doc(), slot, settings, check, construction, ec, selection);
    if (!search.ok)
        return Outcome::Refused(JoinMessages(c.TakeMessages()) + "zelvin-cli: " + search.error + "\n");

    Outcome o;
    if (options.save) {
        if (!search.thicknessMm)
            return Outcome::Refused("zelvin-cli: no thickness up to " + Mm(settings.maxMm) +
                                    " mm passes; the document was not written\n");
        if (!ApplyLayerThickness(c.doc(), slot, *search.thicknessMm) ||
            !c.doc().OnSaveDocument(*options.save))
            return Outcome::Refused(JoinMessages(c.TakeMessages()));
        if (std::vector<std::string> shown = c.TakeMessages(); !shown.empty()) {
            o.exitCode = 1; // the document was written, its report was not
            o.err += JoinMessages(shown);
        }
    }
    if (options.json) {
        Json j;
        j["layerNumber"] = *options.at;
        AppendJson(j, Json(search));
        if (options.save)
            j["saved"] = *options.save;
        o.out = JsonText(j);
        return o;
    }
    o.out = ThicknessSearchText(search);
    return o;
}

} // namespace zelvin
