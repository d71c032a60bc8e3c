#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"
#include "engine/CodeLimits.h"
#include "engine/TempField.h"

#include <cmath>

namespace zelvin {

namespace {

std::string Clause(const SummerLimit& limit) {
    return "第" + std::string(limit.clause.clause) + "条";
}

} // namespace

void AddCheckSection(const SheetContext& context, CalculationSheet& sheet) {
    if (!context.inputs().checks.summer)
        return;
    const TempField& f = context.field();
    const bool roof = f.SunDirection == 4;
    SheetCheckOutcome outcome{"summer", "隔热验算", Clause(FindSummerLimit(roof, true, true)),
                              false,    false,      {}};
    if (!context.computed()) {
        outcome.lead = "文档的温度分布尚未计算（先确认边界条件并计算温度分布，再生成计算书）";
        sheet.outcomes.push_back(std::move(outcome));
        return;
    }
    const Verdict& v = context.verdict();
    const std::string element = SheetElementWord(f.SunDirection);
    const SummerLimit& limit = FindSummerLimit(v.isRoof, v.airConditioned, v.heavy);
    const std::string clause = Clause(limit);
    outcome.clause = clause;
    const RunResult& run = context.result();
    const double ti = run.seriesStats[kIndoorAir][kMax];
    const double te = run.seriesStats[kOutdoorAir][kMax];
    const double margin = static_cast<double>(v.limit) - static_cast<double>(v.theta);

    SheetSection& s = sheet.AddSection("check", "隔热验算");
    std::string stepNote;
    if (v.airConditioned) {
        const double step = limit.aboveIndoor;
        s.Paragraph("室内条件：空调房间，室内空气温度 ti = " + SheetNumber(ti, 2) + " °C。");
        s.Paragraph(std::string("限值：") + kDesignCode + clause + "，空调房间" +
                    (v.heavy ? "重质" : "轻质") + element + "（D " + (v.heavy ? "≥" : "＜") + " " +
                    SheetNumber(kHeavyInertia, 1) + "）内表面最高温度不得高于 ti + " + SheetNumber(step, 1) +
                    " K。");
        s.Formula("[θi,max] = ti + " + SheetNumber(step, 1) + " = " + SheetNumber(ti, 2) + " + " +
                  SheetNumber(step, 1) + " = " + SheetNumber(v.limit, 2) + " °C");
        sheet.values["limitStep"] = step;
        // Near the heavy/light bound the class, and with it the limit, changes with a small change of the
        // section.
        const double d = context.sectionUsable() ? context.indices().D : std::nan("");
        if (std::isfinite(d) && std::fabs(d - kHeavyInertia) <= 0.1) {
            const double heavyStep = FindSummerLimit(v.isRoof, true, true).aboveIndoor;
            const double lightStep = FindSummerLimit(v.isRoof, true, false).aboveIndoor;
            const std::string bound = SheetNumber(kHeavyInertia, 1);
            stepNote = "D = " + SheetNumber(d, 2) + " 与重质、轻质的界限 D = " + bound +
                       " 相差不足 0.1：D ≥ " + bound + " 时限值为 ti + " + SheetNumber(heavyStep, 1) +
                       " K，D ＜ " + bound + " 时为 ti + " + SheetNumber(lightStep, 1) +
                       " K，限值在 D = " + bound + " 处跳变 " + SheetNumber(lightStep - heavyStep, 1) +
                       " K，构造稍有改变即可能改变结论";
            s.Paragraph("注：" + stepNote + "。");
            sheet.values["limitJump"] = lightStep - heavyStep;
        }
    } else {
        s.Paragraph("室内条件：自然通风房间。");
        s.Paragraph(std::string("限值：") + kDesignCode + clause + "，自然通风房间" + element +
                    "内表面最高温度不得高于室外累年日平均温度最高日的最高温度 "
                    "te,max（取计算日室外空气温度的最高值）。");
        s.Formula("[θi,max] = te,max = " + SheetNumber(te, 2) + " °C");
    }
    s.Formula("计算得出" + element + "内表面最高温度 θi,max = " + SheetNumber(v.theta, 2) + " °C，出现在 " +
              SheetClock(run.extremeTimes[kInnerSurfaceMaxTime]));
    s.Formula("裕量 = [θi,max] − θi,max = " + SheetNumber(v.limit, 2) + " − " + SheetNumber(v.theta, 2) +
              " = " + SheetSignedNumber(margin, 2) + " K");
    SheetParagraph verdict;
    verdict.runs.push_back({"验算结果：", false});
    verdict.runs.push_back({v.passed ? "满足" : "不满足", true});
    verdict.runs.push_back({std::string("（") + kDesignCode + clause + "）。", false});
    s.blocks.emplace_back(std::move(verdict));

    sheet.checked = true;
    sheet.passed = v.passed;
    sheet.values["thetaMax"] = v.theta;
    sheet.values["thetaMaxTime"] = run.extremeTimes[kInnerSurfaceMaxTime];
    sheet.values["limit"] = v.limit;
    sheet.values["margin"] = margin;
    sheet.values["airConditioned"] = v.airConditioned ? 1 : 0;

    outcome.made = true;
    outcome.passed = v.passed;
    outcome.lead = context.component() + "内表面最高温度 θi,max = " + SheetNumber(v.theta, 2) + " °C，" +
                   (v.passed ? "不高于" : "高于") + "限值 " + SheetNumber(v.limit, 2) + " °C（裕量 " +
                   SheetSignedNumber(margin, 2) + " K）" + (stepNote.empty() ? "" : "；" + stepNote) + "，";
    sheet.outcomes.push_back(std::move(outcome));
}

} // namespace zelvin
