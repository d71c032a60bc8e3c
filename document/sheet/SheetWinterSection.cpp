// The winter checks on the sheet: insulation with surface condensation, and internal
// condensation with its chart, for the document's 冬季计算条件.
#include "document/CZelvinDoc.h"
#include "document/commands/WinterCommands.h"
#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"
#include "engine/CodeLimits.h"

#include <memory>

namespace zelvin {

namespace {

void FullWidthPercent(std::string& text) {
    SheetFullWidthPercent(text);
}

void FullWidthPercent(SheetSection& s) {
    for (SheetBlock& b : s.blocks) {
        if (auto* p = std::get_if<SheetParagraph>(&b))
            for (SheetRun& r : p->runs)
                FullWidthPercent(r.text);
        if (auto* t = std::get_if<SheetTable>(&b)) {
            FullWidthPercent(t->caption);
            for (std::string& h : t->header)
                FullWidthPercent(h);
            for (auto& row : t->rows)
                for (std::string& cell : row)
                    FullWidthPercent(cell);
        }
        if (auto* f = std::get_if<SheetFigure>(&b))
            FullWidthPercent(f->caption);
    }
}

SheetParagraph Verdict(const std::string& lead, bool passed, const std::string& tail) {
    SheetParagraph p;
    p.runs.push_back({lead, false});
    p.runs.push_back({passed ? "满足" : "不满足", true});
    p.runs.push_back({tail, false});
    return p;
}

// The clauses of the winter checks as the conclusion names them.
std::string InsulationClause(bool roof) {
    return std::string(FindWinterLimit(roof).clause.clause);
}
std::string SurfaceCondensationClause() {
    return "第" + std::string(kSurfaceCondensationClause.clause).replace(5, 2, "条、第") + "条";
}
constexpr const char* kCondensationClause = "第7.1节";

SheetCheckOutcome NotMade(const char* id, const char* name, std::string clause, std::string why) {
    return SheetCheckOutcome{id, name, std::move(clause), false, false, std::move(why)};
}

void AddInsulation(SheetSection& s, CalculationSheet& sheet, const WinterCase& w) {
    const WinterInsulationResult r = ComputeWinterInsulation(w.section, w.insulation);
    const std::string clause = InsulationClause(w.section.roof);
    if (!r.ok) {
        s.Paragraph("未进行冬季保温验算：" + r.message);
        sheet.outcomes.push_back(NotMade("winterInsulation", "冬季保温验算", clause, r.message));
        sheet.outcomes.push_back(
            NotMade("surfaceCondensation", "内表面结露验算", SurfaceCondensationClause(), r.message));
        return;
    }
    const WinterInsulationInput& in = w.insulation;
    const std::string part = KindName(w.kind);
    s.Paragraph("冬季保温验算（" + part + "）：城市 " + w.city.name + "（热工分区：" + WinterZoneText(w) +
                "），冬季室外计算温度 te = " + SheetNumber(in.outdoorTemperature, 1) + " °C（" +
                OutdoorTemperatureSource(w) +
                "），室内计算温度 ti = " + SheetNumber(in.indoorTemperature, 1) +
                " °C，相对湿度 φi = " + SheetNumber(in.indoorHumidity, 0) + " %，设计要求：" +
                (in.target == WinterTarget::Comfort ? "基本热舒适" : "防结露") + "。");
    s.Formula("R0 = Ri + ΣR + Re = " + SheetNumber(in.innerResistance, 2) + " + " +
              SheetNumber(r.layerResistance, 3) + " + " + SheetNumber(in.outerResistance, 2) + " = " +
              SheetNumber(r.R0, 3) + " m²·K/W（Ri、Re：" + w.resistances.clause +
              "），K = 1/R0 = " + SheetNumber(r.K, 3) + " W/(m²·K)");
    s.Formula("θi = ti − (ti − te)·Ri/R0 = " + SheetNumber(r.innerSurfaceTemperature, 2) +
              " °C，Δt = ti − θi = " + SheetNumber(r.deltaT, 2) + " K，[Δt] = " + SheetNumber(r.limit, 2) +
              " K");
    s.Formula("Rmin = (ti − te)·Ri/[Δt] − (Ri + Re) = " + SheetNumber(r.minimumR, 3) +
              " m²·K/W，ε1 = " + SheetNumber(r.epsilon1, 1) + "，ε2 = " + SheetNumber(r.epsilon2, 1) +
              "，ε1·ε2·Rmin = " + SheetNumber(r.requiredR, 3) + " m²·K/W");
    const std::string insulationLead = "构造热阻 R = " + SheetNumber(r.layerResistance, 3) +
                                       " m²·K/W，ε1·ε2·Rmin = " + SheetNumber(r.requiredR, 3) +
                                       " m²·K/W，余量 " + SheetSignedNumber(r.margin, 3) + " m²·K/W，";
    s.blocks.emplace_back(
        Verdict(insulationLead, r.passed, std::string(kDesignCode) + clause + "冬季保温的要求。"));
    const std::string surfaceLead = "θi = " + SheetNumber(r.innerSurfaceTemperature, 2) +
                                    " °C，室内露点温度 td = " + SheetNumber(r.dewPoint, 2) + " °C，";
    const std::string surfaceClause = SurfaceCondensationClause();
    s.blocks.emplace_back(Verdict(
        "内表面结露验算：" + surfaceLead, !r.surfaceCondensation,
        r.surfaceCondensationChecked ? std::string(kDesignCode) + surfaceClause + "内表面不结露的要求。"
                                     : "内表面不结露的要求（te 不低于 0.9 °C，规范不要求此项，仅供参考）。"));
    sheet.outcomes.push_back({"winterInsulation", "冬季保温验算", clause, true, r.passed, insulationLead});
    // Below te = 0.9 °C only the code asks for it; above, it is shown for reference, not judged.
    if (r.surfaceCondensationChecked)
        sheet.outcomes.push_back({"surfaceCondensation", "内表面结露验算", surfaceClause, true,
                                  !r.surfaceCondensation, surfaceLead});
    std::string unverified;
    for (const std::string& u : WinterUnverifiedDefaults(w, r)) {
        if (!unverified.empty())
            unverified += "；";
        unverified += u;
    }
    s.Paragraph("说明：" + WinterDataNote(w) +
                (unverified.empty() ? std::string() : "以下默认值未能与规范原文核对：" + unverified + "。"));
    if (!w.outdoorTemperatureTyped && !w.outdoorTemperatureType && r.D < 6.0)
        s.Paragraph(
            "D = " + SheetNumber(r.D, 2) +
            " < 6.0：按规范表 3.2.2，轻型构造的冬季室外计算温度应低于供暖室外计算温度（需累年最低日平均温度，"
            "本数据没有），本计算按供暖室外计算温度。");
    sheet.values["winterR0"] = r.R0;
    sheet.values["winterK"] = r.K;
    sheet.values["winterInnerSurface"] = r.innerSurfaceTemperature;
    sheet.values["winterDeltaT"] = r.deltaT;
    sheet.values["winterLimit"] = r.limit;
    sheet.values["winterRequiredR"] = r.requiredR;
    sheet.values["winterPassed"] = r.passed ? 1 : 0;
    sheet.values["dewPoint"] = r.dewPoint;
}

void AddCondensation(SheetSection& s, CalculationSheet& sheet, const std::shared_ptr<const WinterCase>& w,
                     bool byThickness) {
    if (!HasHeatingPeriod(*w)) {
        const std::string why = w->city.name + " 的气象数据没有供暖期";
        s.Paragraph("未进行内部冷凝验算：" + why + "。");
        sheet.outcomes.push_back(NotMade("condensation", "内部冷凝验算", kCondensationClause, why));
        return;
    }
    auto r =
        std::make_shared<const CondensationResult>(ComputeInternalCondensation(w->section, w->condensation));
    if (!r->ok) {
        s.Paragraph("未进行内部冷凝验算：" + r->message);
        sheet.outcomes.push_back(NotMade("condensation", "内部冷凝验算", kCondensationClause, r->message));
        return;
    }
    const CondensationInput& in = w->condensation;
    s.Paragraph("内部冷凝验算（稳态水蒸气分压法）：供暖期室外平均温度 " +
                SheetNumber(in.outdoorTemperature, 1) + " °C、平均相对湿度 " +
                SheetNumber(in.outdoorHumidity, 0) + " %，供暖期 " + SheetNumber(in.heatingDays, 0) +
                " 天；Pi = " + SheetNumber(r->indoorVapourPressure, 1) +
                " Pa，Pe = " + SheetNumber(r->outdoorVapourPressure, 1) +
                " Pa，H0 = " + SheetNumber(r->H0, 1) + " m²·h·Pa/g。");
    SheetTable t;
    t.caption = "各界面的温度与水蒸气分压";
    t.header = {"界面", "距内表面\n(mm)", "温度\n(°C)", "Ps\n(Pa)", "Pm\n(Pa)", "判别"};
    t.numericColumns = {1, 2, 3, 4};
    const std::size_t n = w->section.layers.size();
    for (std::size_t k = 0; k < r->points.size(); ++k) {
        const CondensationPoint& p = r->points[k];
        const std::string name = k == 0   ? std::string("内表面")
                                 : k == n ? std::string("外表面")
                                          : w->section.layers[k - 1].name + " / " + w->section.layers[k].name;
        t.rows.push_back({name, SheetNumber(p.position * 1000.0, 1), SheetNumber(p.temperature, 2),
                          SheetNumber(p.saturationPressure, 1), SheetNumber(p.vapourPressure, 1),
                          p.vapourPressure > p.saturationPressure ? "Pm > Ps" : "Pm ≤ Ps"});
    }
    s.blocks.emplace_back(std::move(t));
    if (r->requiredInnerResistance)
        s.Formula("H0,i = (Pi − Ps,c) / (10·ρ0·δi·[Δω]/(24·Z) + (Ps,c − Pe)/H0,e) = " +
                  SheetNumber(*r->requiredInnerResistance, 1) + " m²·h·Pa/g，实际 " +
                  SheetNumber(r->innerResistance, 1) +
                  " m²·h·Pa/g（[Δω] = " + SheetNumber(*r->allowedMoistureIncrease, 0) + " %）");
    const std::string lead = r->condensation ? "部分界面的水蒸气分压高于饱和水蒸气分压；"
                                             : "各界面的水蒸气分压均不高于饱和水蒸气分压；";
    s.blocks.emplace_back(
        Verdict(lead, r->passed, std::string(kDesignCode) + kCondensationClause + "防止内部冷凝的要求。"));
    sheet.outcomes.push_back({"condensation", "内部冷凝验算", kCondensationClause, true, r->passed, lead});
    SheetFigure fig;
    fig.id = "condensationChart";
    fig.caption = "冷凝分布图（饱和水蒸气分压 Ps、水蒸气分压 Pm，阴影为 Pm > Ps 的区域）";
    fig.sourceLeft = 400;
    fig.sourceTop = 0;
    fig.sourceWidth = 1100;
    fig.sourceHeight = 460;
    fig.draw = [w, r, byThickness](DrawingSurface& surface) {
        DrawDocumentCondensationChart(
            surface, *w, *r, byThickness ? CondensationAxis::Thickness : CondensationAxis::Resistance);
    };
    s.blocks.emplace_back(std::move(fig));
    sheet.values["condensationPassed"] = r->passed ? 1 : 0;
}

} // namespace

void AddWinterSection(const SheetContext& context, CalculationSheet& sheet) {
    const CZelvinDoc* doc = context.inputs().doc;
    const SheetChecks& checks = context.inputs().checks;
    if (!doc || !(checks.winter || checks.condensation))
        return;
    SheetSection& s = sheet.AddSection(
        "winter", checks.winter ? (checks.condensation ? "冬季保温与防潮验算" : "冬季保温验算") : "防潮验算");
    WinterData data;
    auto winter = std::make_shared<WinterCase>();
    std::string error;
    if (!PrepareDocumentWinterCase(*doc, data, *winter, error)) {
        s.Paragraph("未进行冬季验算：" + error);
        while (!error.empty() && (error.ends_with("。") || error.ends_with(".")))
            error.erase(error.size() - (error.ends_with(".") ? 1 : 3));
        const bool roof = doc->field().SunDirection == 4;
        if (checks.winter) {
            sheet.outcomes.push_back(
                NotMade("winterInsulation", "冬季保温验算", InsulationClause(roof), error));
            sheet.outcomes.push_back(
                NotMade("surfaceCondensation", "内表面结露验算", SurfaceCondensationClause(), error));
        }
        if (checks.condensation)
            sheet.outcomes.push_back(NotMade("condensation", "内部冷凝验算", kCondensationClause, error));
        return;
    }
    if (checks.winter)
        AddInsulation(s, sheet, *winter);
    if (checks.condensation)
        AddCondensation(s, sheet, winter, doc->state().condensationByThickness);
    FullWidthPercent(s);
}

} // namespace zelvin
