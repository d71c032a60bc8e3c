// zelvin-cli project report: the project's calculation sheet (PDF or ODF text): the checks of
// every construction as `project check` runs them, and each construction's own sheet.
#include "cli/ProjectCheckRun.h"
#include "cli/draw/DrawingCommands.h"
#include "cli/draw/SheetOutput.h"

#include "document/WinterSettings.h"
#include "document/io/ProjectFile.h"
#include "document/sheet/CalculationSheetBuilder.h"
#include "document/sheet/ProjectSheetBuilder.h"

#include <memory>

namespace zelvin {

namespace {

// The summer row with the smallest margin: the orientation the construction's sheet shows.
const CheckRow* WorstSummerRow(const ConstructionResult& r) {
    const CheckRow* worst = nullptr;
    for (const CheckRow& row : r.checks)
        if (row.check == CheckKind::Summer && row.margin && (!worst || *row.margin < *worst->margin))
            worst = &row;
    return worst;
}

} // namespace

Outcome RunProjectReportCommand(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[1];
    ProjectCheckRun run;
    std::string refusal;
    if (!CheckProject(path, context, run, refusal))
        return Outcome::Refused(refusal);

    // Each construction's own sheet, from its document run for its least favourable
    // orientation; the documents live until the sheet is written (its figures draw from them).
    std::vector<std::unique_ptr<CliCase>> cases;
    std::vector<CalculationSheet> sheets(run.results.size());
    ProjectSheetInputs inputs;
    inputs.project = &run.project;
    inputs.zone = run.zone;
    inputs.zoneNote = run.zoneNote;
    for (std::size_t i = 0; i < run.results.size(); ++i) {
        const ProjectConstruction& c = run.project.constructions[i];
        ProjectSheetPart part;
        part.result = &run.results[i];
        auto doc = std::make_unique<CliCase>(context.dataDirectory);
        if (doc->Open(ProjectFile::SectionPath(path, c))) {
            // The winter sections as the project checks them: its city and the construction's kind
            // (in memory only: the section's files are not changed).
            WinterSettings winter = ReadWinterSettings(doc->doc().companion());
            winter.city = run.project.city;
            if (IsWinterKind(c.kind))
                winter.kind = c.kind;
            WriteWinterSettings(doc->doc().companion(), winter);
            bool computed = false;
            if (const CheckRow* worst = WorstSummerRow(run.results[i])) {
                RunChoices choices;
                choices.city = run.project.city;
                choices.orientation = worst->orientation;
                choices.indoorCondition = c.indoorCondition;
                computed = doc->ConfirmBoundary(choices) && doc->Compute();
                doc->TakeMessages();
                part.runNote = std::string("以下各节为") + OrientationName(*worst->orientation) +
                               (computed ? "向（夏季裕量最小的朝向）的计算。" : "向的计算（未能完成）。");
            }
            SheetInputs sheetInputs = DefaultSheetInputs(doc->doc());
            sheetInputs.project.name = run.project.name;
            sheetInputs.project.component = c.name;
            sheets[i] = BuildCalculationSheet(sheetInputs);
            part.sheet = &sheets[i];
            if (inputs.climateSource.empty())
                inputs.climateSource = sheetInputs.climateSource;
            if (inputs.today.empty())
                inputs.today = sheetInputs.today;
            inputs.programVersion = sheetInputs.programVersion;
        }
        cases.push_back(std::move(doc));
        inputs.parts.push_back(part);
    }
    if (inputs.programVersion.empty())
        inputs.programVersion = ProgramVersion();
    const CalculationSheet sheet = BuildProjectSheet(inputs);

    Json keys;
    keys["passed"] = sheet.passed;
    keys["sections"] = sheet.sections.size();
    return WriteSheetOutcome(options, sheet, sheet.passed ? "全部满足" : "不满足", keys);
}

} // namespace zelvin
