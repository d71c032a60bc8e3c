#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"
#include "platform/Format.h"

#include <utility>

namespace zelvin {

namespace {

// The signatures block: 设计, 校对, 审核 and, where a name is set, 审定; a name and the project's
// date where they are typed, blank boxes to fill in by hand otherwise.
SheetTable SignatureTable(const SheetContext& context) {
    const ProjectFields& p = context.inputs().project;
    SheetTable t;
    t.caption = "签署";
    t.header = {"职责", "姓名", "签名", "日期"};
    t.columnWeights = {2, 4, 6, 4};
    t.keepTogether = true;
    t.tallRows = true;
    for (const auto& [role, name] : {std::pair{"设计", &p.designer}, std::pair{"校对", &p.checker},
                                     std::pair{"审核", &p.reviewer}, std::pair{"审定", &p.approver}}) {
        if (name == &p.approver && name->empty())
            continue;
        t.rows.push_back({role, *name, "", name->empty() ? std::string() : p.date});
    }
    return t;
}

} // namespace

void AddConclusionSection(const SheetContext& context, CalculationSheet& sheet) {
    SheetSection& s = sheet.AddSection("conclusion", "结论");
    int failed = 0, notMade = 0, number = 0;
    for (const SheetCheckOutcome& o : sheet.outcomes) {
        const std::string lead = Format("%d. ", ++number) + o.name + "：";
        SheetParagraph p;
        if (o.made) {
            p.runs.push_back({lead + o.lead, false});
            p.runs.push_back({o.passed ? "满足" : "不满足", true});
            p.runs.push_back({std::string(kDesignCode) + o.clause + "的要求。", false});
            failed += !o.passed;
        } else {
            std::string why = o.lead;
            if (!why.empty() && !why.ends_with("。"))
                why += "。";
            p.runs.push_back({lead + "未进行。" + why + kDesignCode + o.clause + "的要求未验算。", false});
            ++notMade;
        }
        for (SheetRun& r : p.runs)
            SheetFullWidthPercent(r.text);
        s.blocks.emplace_back(std::move(p));
    }

    SheetParagraph overall;
    if (sheet.outcomes.empty()) {
        overall.runs.push_back({"计算书未包含任何验算。", false});
    } else if (failed > 0) {
        overall.runs.push_back({"综合结论：" + context.component() + "", false});
        overall.runs.push_back({"不满足", true});
        overall.runs.push_back({Format("本计算书所列验算的要求（%d 项中 %d 项不满足%s）。",
                                       static_cast<int>(sheet.outcomes.size()), failed,
                                       notMade ? Format("，%d 项未进行", notMade).c_str() : ""),
                                false});
    } else if (notMade > 0) {
        overall.runs.push_back({"综合结论：", false});
        overall.runs.push_back({"验算未完成", true});
        overall.runs.push_back(
            {Format("（%d 项未进行），不能判定%s满足要求。", notMade, context.component().c_str()), false});
    } else {
        overall.runs.push_back({"综合结论：" + context.component(), false});
        overall.runs.push_back({"满足", true});
        overall.runs.push_back(
            {Format("本计算书所列全部 %d 项验算的要求。", static_cast<int>(sheet.outcomes.size())), false});
    }
    s.blocks.emplace_back(std::move(overall));
    sheet.values["checksFailed"] = failed;
    sheet.values["checksNotMade"] = notMade;
    sheet.allPassed = !sheet.outcomes.empty() && failed == 0 && notMade == 0;

    s.blocks.emplace_back(SignatureTable(context));
}

} // namespace zelvin
