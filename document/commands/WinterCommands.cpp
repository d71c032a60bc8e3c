#include "document/commands/WinterCommands.h"

#include "document/CZelvinDoc.h"
#include "document/CommandRegistry.h"
#include "document/Host.h"
#include "document/commands/BuiltInCommands.h"
#include "document/commands/CommandRules.h"
#include "document/commands/ViewSurface.h"
#include "document/data/CityNames.h"
#include "document/forms/WinterForm.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

namespace zelvin {

namespace {

std::string DocumentCity(const CZelvinDoc& doc) {
    return doc.cityName;
}

} // namespace

std::string DocumentWinterCity(const CZelvinDoc& doc) {
    return WinterCityKey(ReadWinterSettings(doc.companion()), DocumentCity(doc));
}

bool PrepareDocumentWinterCase(const CZelvinDoc& doc, WinterData& data, WinterCase& winter,
                               std::string& error) {
    if (!LoadWinterData(doc.state().dataDirectory, data, error, doc.state().userLibraryPath))
        return false;
    const WinterSettings settings = ReadWinterSettings(doc.companion());
    return PrepareWinterCase(doc.field(), doc.companion(), settings, DocumentCity(doc), data, winter, error);
}

void DrawDocumentCondensationChart(DrawingSurface& surface, const WinterCase& winter,
                                   const CondensationResult& r, CondensationAxis axis) {
    CondensationChartInput in;
    in.section = &winter.section;
    in.result = &r;
    in.indoorTemperature = winter.condensation.indoorTemperature;
    in.outdoorTemperature = winter.condensation.outdoorTemperature;
    in.axis = axis;
    in.title = Format("内部冷凝验算　%s　室内 %.1f ℃ / %.0f %%　供暖期室外 %.1f ℃ / %.0f %%",
                      winter.city.name.c_str(), winter.condensation.indoorTemperature,
                      winter.condensation.indoorHumidity, winter.condensation.outdoorTemperature,
                      winter.condensation.outdoorHumidity);
    if (r.requiredInnerResistance)
        in.notes.push_back(
            Format("H0,i 所需 %.1f，实际 %.1f m²·h·Pa/g", *r.requiredInnerResistance, r.innerResistance));
    in.notes.push_back(r.passed ? "满足规范要求" : "不满足规范要求!!!");
    DrawCondensationChart(surface, in);
}

namespace {

void EditWinterConditions(CZelvinDoc& doc, Host& host) {
    WinterData data;
    std::string error;
    if (!LoadWinterData(doc.state().dataDirectory, data, error, doc.state().userLibraryPath)) {
        ShowMessage(error, MessageKind::warning);
        return;
    }
    WinterForm form(doc, data);
    form.englishCityNames = LoadCityEnglishNames(doc.state().dataDirectory + kCityEnglishNamesFile);
    host.RunWinterDialog(form);
}

void CheckWinterInsulation(CZelvinDoc& doc, Host&) {
    WinterData data;
    WinterCase winter;
    std::string error;
    if (!PrepareDocumentWinterCase(doc, data, winter, error)) {
        ShowMessage(error, MessageKind::warning);
        return;
    }
    const WinterInsulationResult r = ComputeWinterInsulation(winter.section, winter.insulation);
    if (!r.ok) {
        ShowMessage(r.message, MessageKind::warning);
        return;
    }
    const std::string text = WinterInsulationText(winter, r);
    doc.lastWinterInsulation = CZelvinDoc::CheckOutcome{text, r.passed, doc.Snapshot()};
    ShowMessage(text, r.passed ? MessageKind::information : MessageKind::warning);
}

// Computes the case and draws its chart; `report` shows the refusals and the result message
// (the axis toggle redraws a chart quietly).
void CheckInternalCondensation(CZelvinDoc& doc, Host& host, bool report) {
    WinterData data;
    WinterCase winter;
    std::string error;
    if (!PrepareDocumentWinterCase(doc, data, winter, error)) {
        if (report)
            ShowMessage(error, MessageKind::warning);
        return;
    }
    if (!HasHeatingPeriod(winter)) {
        if (report)
            ShowMessage(winter.city.name + " 的气象数据没有供暖期（供暖期天数为 0），不做内部冷凝验算；"
                                           "需要时可在冬季计算条件中输入供暖期的数值。",
                        MessageKind::warning);
        return;
    }
    const CondensationResult r = ComputeInternalCondensation(winter.section, winter.condensation);
    if (!r.ok) {
        if (report)
            ShowMessage(CondensationRefusal(data, r.message), MessageKind::warning);
        return;
    }
    {
        ViewSurface surface(host);
        DrawDocumentCondensationChart(surface.get(), winter, r,
                                      doc.state().condensationByThickness ? CondensationAxis::Thickness
                                                                          : CondensationAxis::Resistance);
        surface.get().Present();
    }
    const std::string text = CondensationText(winter, r);
    doc.lastCondensation = CZelvinDoc::CheckOutcome{text, r.passed, doc.Snapshot()};
    if (report)
        ShowMessage(text, r.passed ? MessageKind::information : MessageKind::warning);
}

} // namespace

void AddWinterCommands(CommandRegistry& registry) {
    registry.Add({.id = kCommandWinterConditions,
                  .text = "冬季计算条件",
                  .prompt = "冬季保温和防潮验算所依据的室内外条件\n冬季保温和防潮验算所依据的室内外条件",
                  .enabled = rules::HasLayers,
                  .whyDisabled = rules::WhyNoLayers,
                  .run = EditWinterConditions,
                  .menu = kAnalysisMenu,
                  .menuPosition = 110,
                  .separatorBefore = true});
    registry.Add({.id = kCommandWinterInsulation,
                  .text = "冬季保温验算",
                  .prompt = "冬季保温验算和内表面结露验算\n冬季保温验算和内表面结露验算",
                  .enabled = rules::HasLayers,
                  .whyDisabled = rules::WhyNoLayers,
                  .run = CheckWinterInsulation,
                  .menu = kAnalysisMenu,
                  .menuPosition = 111,
                  .shortcuts = "F9"});
    registry.Add(
        {.id = kCommandInternalCondensation,
         .text = "内部冷凝验算",
         .prompt =
             "按稳态水蒸气分压法验算内部冷凝并画出冷凝分布图\n按稳态水蒸气分压法验算内部冷凝并画出冷凝分布图",
         .enabled = rules::HasLayers,
         .whyDisabled = rules::WhyNoLayers,
         .run = [](CZelvinDoc& doc, Host& host) { CheckInternalCondensation(doc, host, true); },
         .menu = kAnalysisMenu,
         .menuPosition = 112,
         .shortcuts = "Shift+F9"});
    registry.Add({.id = kCommandCondensationByThickness,
                  .text = "冷凝分布图按厚度",
                  .prompt = "冷凝分布图的横轴按厚度（否则按热阻）\n冷凝分布图的横轴按厚度（否则按热阻）",
                  .enabled = rules::HasLayers,
                  .whyDisabled = rules::WhyNoLayers,
                  .checked = [](const CZelvinDoc& doc) { return doc.state().condensationByThickness; },
                  .run =
                      [](CZelvinDoc& doc, Host& host) {
                          ProcessState& s = doc.state();
                          s.condensationByThickness = !s.condensationByThickness;
                          CheckInternalCondensation(doc, host, false);
                      },
                  .menu = kAnalysisMenu,
                  .menuPosition = 113});
}

} // namespace zelvin
