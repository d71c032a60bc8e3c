#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"

namespace zelvin {

void AddTitleSection(const SheetContext& context, CalculationSheet& sheet) {
    const ProjectFields& p = context.inputs().project;
    SheetSection& s = sheet.AddSection("title", "工程信息");
    SheetTable t;
    t.header = {"项目", "内容"};
    t.columnWeights = {1, 3};
    t.rows = {
        {"工程名称", p.name},
        {"建设地点", context.siteName()},
        {"构件名称", context.component()},
        {"设计单位", p.organisation},
        {"设计人", p.designer},
        {"校对人", p.checker},
        {"审核人", p.reviewer},
        {"日期", context.date()},
        {"计算软件", "Zelvin " + context.inputs().programVersion},
    };
    s.blocks.emplace_back(std::move(t));
}

} // namespace zelvin
