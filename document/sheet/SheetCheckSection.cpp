#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"
#include "engine/CodeLimits.h"
#include "engine/TempField.h"

namespace zelvin {

void AddCheckSection(const SheetContext& context, CalculationSheet& sheet) {
    if (!context.computed())
        return;
    const TempField& f = context.field();
    const Verdict& v = context.verdict();
    const std::string element = SheetElementWord(f.SunDirection);
    const SummerLimit& limit = FindSummerLimit(v.isRoof, v.airConditioned, v.heavy);
    const std::string clause = "第" + std::string(limit.clause.clause) + "条";
    const RunResult& run = context.result();
    const double ti = run.seriesStats[kIndoorAir][kMax];
    const double te = run.seriesStats[kOutdoorAir][kMax];
    const double margin = static_cast<double>(v.limit) - static_cast<double>(v.theta);

    SheetSection& s = sheet.AddSection("check", "隔热验算");
    if (v.airConditioned) {
        const double step = limit.aboveIndoor;
        s.Paragraph("室内条件：空调房间，室内空气温度 ti = " + SheetNumber(ti, 2) + " ℃。");
        s.Paragraph(std::string("限值：") + kDesignCode + clause + "，空调房间" +
                    (v.heavy ? "重质" : "轻质") + element + "（D " + (v.heavy ? "≥" : "＜") + " " +
                    SheetNumber(kHeavyInertia, 1) + "）内表面最高温度不得高于 ti + " + SheetNumber(step, 1) +
                    " K。");
        s.Formula("[θi,max] = ti + " + SheetNumber(step, 1) + " = " + SheetNumber(ti, 2) + " + " +
                  SheetNumber(step, 1) + " = " + SheetNumber(v.limit, 2) + " ℃");
        sheet.values["limitStep"] = step;
    } else {
        s.Paragraph("室内条件：自然通风房间。");
        s.Paragraph(std::string("限值：") + kDesignCode + clause + "，自然通风房间" + element +
                    "内表面最高温度不得高于室外累年日平均温度最高日的最高温度 "
                    "te,max（取计算日室外空气温度的最高值）。");
        s.Formula("[θi,max] = te,max = " + SheetNumber(te, 2) + " ℃");
    }
    s.Formula("计算得出" + element + "内表面最高温度 θi,max = " + SheetNumber(v.theta, 2) + " ℃，出现在 " +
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
}

} // namespace zelvin
