#include "document/sheet/CalculationSheetBuilder.h"

#include "document/CZelvinDoc.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "platform/Format.h"

#include <ctime>
#include <fstream>
#include <memory>

#ifndef ZELVIN_VERSION
#define ZELVIN_VERSION "1.0"
#endif

namespace zelvin {

namespace {

using SectionFunction = void (*)(const SheetContext&, CalculationSheet&);

// The sections in the order they are printed.
constexpr SectionFunction kSections[] = {
    AddTitleSection,  AddBasisSection,  AddOutdoorSection, AddLayersSection,     AddCheckSection,
    AddChartsSection, AddWinterSection, AddBridgeSection,  AddConclusionSection,
};

} // namespace

CalculationSheet BuildCalculationSheet(const SheetInputs& inputs) {
    CalculationSheet sheet;
    const SheetContext context(inputs);
    // "隔热计算书" only for the summer check alone; with the winter checks it is the element's
    // thermal design sheet.
    sheet.title = context.component() + (inputs.checks.summerAlone() ? "隔热计算书" : "热工计算书");
    const std::string& name = inputs.project.name;
    sheet.header = (name.empty() ? std::string() : name + "　") + sheet.title;
    sheet.footer = "计算软件：Zelvin " + inputs.programVersion;
    for (SectionFunction add : kSections)
        add(context, sheet);
    for (std::size_t i = 0; i < sheet.sections.size(); ++i)
        sheet.sections[i].title = Format("%zu　", i + 1) + sheet.sections[i].title;
    return sheet;
}

std::string ClimateSourceText(const ProcessState& state) {
    // The source record the database carries after its end record.
    auto database = std::make_unique<ClimateDatabase>();
    if (LoadClimateDatabase(state.climateDatabasePath(), *database).state != DataFileState::missing &&
        !database->source.empty())
        return database->source;
    return "气象数据库 Solar.bin 未附来源说明；逐时值以文档中保存、计算所用的值为准。";
}

std::string ProgramVersion() {
    return ZELVIN_VERSION;
}

SheetInputs DefaultSheetInputs(const CZelvinDoc& doc) {
    SheetInputs in;
    in.doc = &doc;
    in.project = ProjectFields::From(doc.companion());
    in.programVersion = ProgramVersion();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    in.today = Format("%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    in.climateSource = ClimateSourceText(doc.state());
    in.checks = SheetChecksOf(doc);
    return in;
}

} // namespace zelvin
