#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"
#include "engine/TempField.h"

namespace zelvin {

void AddConclusionSection(const SheetContext& context, CalculationSheet& sheet) {
    SheetSection& s = sheet.AddSection("conclusion", "结论");
    if (!context.computed()) {
        s.Paragraph(
            "尚未进行隔热验算：文档的温度分布尚未计算（先确认边界条件并计算温度分布，再生成计算书）。");
        return;
    }
    const Verdict& v = context.verdict();
    const char* clause = v.isRoof ? "第6.2.1条" : "第6.1.1条";
    SheetParagraph p;
    p.runs.push_back({"隔热验算：" + context.component() +
                          "内表面最高温度 θi,max = " + SheetNumber(v.theta, 2) + " ℃，" +
                          (v.passed ? "不高于" : "高于") + "限值 " + SheetNumber(v.limit, 2) + " ℃，",
                      false});
    p.runs.push_back({v.passed ? "满足" : "不满足", true});
    p.runs.push_back({std::string(kDesignCode) + clause + "的要求。", false});
    s.blocks.emplace_back(std::move(p));
}

} // namespace zelvin
