#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"
#include "engine/TempField.h"

namespace zelvin {

void AddBasisSection(const SheetContext& context, CalculationSheet& sheet) {
    const bool roof = context.field().SunDirection == 4;
    SheetSection& s = sheet.AddSection("basis", "计算依据");
    s.Paragraph(std::string("1. ") + kDesignCode +
                (roof ? " 第6.2.1条（屋面内表面最高温度）。" : " 第6.1.1条（外墙内表面最高温度）。"));
    s.Paragraph("2. 隔热验算的限值、重质与轻质围护结构的划分（D ≥ 2.5 为重质）及判定用语均按 GB 50176-2016 "
                "编写。");
    s.Paragraph("3. 计算方法：一维非稳态导热，按构造层划分网格，以 5 分钟为步长在周期性边界条件下连续计算 10 "
                "天，取第 10 天为计算日；内、外表面为第三类边界条件（对流与辐射换热系数 hi、he），外表面作用"
                "室外综合温度。");
    s.Paragraph("4. 计算软件：Zelvin " + context.inputs().programVersion + "。");
}

} // namespace zelvin
