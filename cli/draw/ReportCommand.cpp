// The report command: the case run as `run` runs it, written as a calculation sheet (PDF or
// ODF text).
#include "cli/draw/DrawingCommands.h"
#include "cli/draw/SheetOutput.h"

#include "document/sheet/CalculationSheetBuilder.h"
#include "document/sheet/SheetBridges.h"

namespace zelvin {

Outcome RunReportCommand(const CliOptions& options, const CliContext& context) {
    WinterSettings probe;
    if (std::optional<Outcome> wrong = ApplyWinterOptions(options, probe))
        return *wrong;
    CliCase c(context.dataDirectory);
    if (!c.OpenAndCompute(options.positional[0], options.run))
        return Outcome::Refused(c.refusal());
    const std::string verdict = JoinMessages(c.TakeMessages());
    // The winter options hold for this sheet only: the document is not saved.
    WinterSettings winter = ReadWinterSettings(c.doc().companion());
    ApplyWinterOptions(options, winter);
    WriteWinterSettings(c.doc().companion(), winter);

    SheetInputs inputs = DefaultSheetInputs(c.doc());
    const ProjectOptions& p = options.project;
    for (const auto& [value, field] :
         {std::pair{&p.name, &inputs.project.name}, std::pair{&p.site, &inputs.project.site},
          std::pair{&p.component, &inputs.project.component},
          std::pair{&p.organisation, &inputs.project.organisation},
          std::pair{&p.designer, &inputs.project.designer}, std::pair{&p.checker, &inputs.project.checker},
          std::pair{&p.reviewer, &inputs.project.reviewer}, std::pair{&p.approver, &inputs.project.approver},
          std::pair{&p.date, &inputs.project.date}})
        if (*value)
            *field = **value;
    if (options.checks) {
        inputs.checks = *SheetChecks::Parse(*options.checks);
        inputs.checks.reason = "验算项目按命令行 --checks 选定。";
    }
    // Bridge files named on the command line replace the document's own for this sheet.
    std::string bridgeError;
    const bool bridgesRead = options.bridges.empty() ? LoadDocumentSheetBridges(c.doc(), inputs, bridgeError)
                                                     : LoadSheetBridges(options.bridges, c.doc().state(),
                                                                        inputs.bridges, bridgeError);
    if (!bridgesRead)
        return Outcome::Refused("zelvin-cli: " + bridgeError + "\n");
    const CalculationSheet sheet = BuildCalculationSheet(inputs);

    Json keys;
    keys["checked"] = sheet.checked;
    keys["passed"] = sheet.passed;
    keys["checks"] = inputs.checks.Words();
    keys["allPassed"] = sheet.allPassed;
    Json values = Json::object();
    for (const auto& [name, value] : sheet.values)
        values[name] = value;
    keys["values"] = values;
    return WriteSheetOutcome(options, sheet, verdict, keys);
}

} // namespace zelvin
