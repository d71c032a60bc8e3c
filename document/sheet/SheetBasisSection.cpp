#include "document/WinterCheck.h"
#include "document/commands/WinterCommands.h"
#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"
#include "engine/TempField.h"

namespace zelvin {

void AddBasisSection(const SheetContext& context, CalculationSheet& sheet) {
    const bool roof = context.field().SunDirection == 4;
    const SheetChecks& checks = context.inputs().checks;
    SheetSection& s = sheet.AddSection("basis", "计算依据");

    // Every clause the sheet's figures and verdicts rest on, once.
    bool tableFactor = false;
    for (const DesignLayer& l : context.section().layers)
        tableFactor = tableFactor || (l.factorInUse && l.factorOrigin == FactorOrigin::Table);
    std::string clauses = "第3.4节（热阻 R = d/λ、传热阻 R0、传热系数 K、蓄热系数 S、热惰性指标 D = R·S）";
    if (checks.byZone)
        clauses += "；表4.1.2（热工分区及其设计要求，定本计算书的验算项目）；第7.1.1条（内部冷凝验算的范围）";
    if (checks.summer) {
        clauses += roof ? "；第6.2.1条及表6.2.1（屋面内表面最高温度限值）"
                        : "；第6.1.1条及表6.1.1（外墙内表面最高温度限值）";
        if (context.computed())
            clauses += "；第3.4.12条、第3.4.13条（衰减倍数、延迟时间）";
    }
    if (checks.winter)
        clauses += std::string("；表3.2.2（冬季室外计算温度）；") +
                   (roof ? "第5.2.1条及表5.2.1" : "第5.1.1条及表5.1.1") +
                   "（内表面与室内空气的温差限值）；表5.1.4-1、表5.1.4-2（修正系数 "
                   "ε1、ε2）；附录表B.4.1（内、外表面换热阻）";
    if (checks.winter || !context.inputs().bridges.empty())
        clauses += "；第7.2节（内表面结露）";
    if (!context.inputs().bridges.empty())
        clauses += "；附录 C.2.5（室内相对湿度）";
    if (checks.condensation)
        clauses +=
            "；第3.4.14条（水蒸气渗透阻 H = d/μ）；第7.1.3条、第7.1.6条及表7.1.2（内部冷凝与允许重量湿度增量 "
            "[Δω]）；附录表B.6（薄片材料的水蒸气渗透阻）；附录表B.8（饱和水蒸气分压）";
    if (tableFactor)
        clauses += "；附录表B.2（导热系数的修正系数 a）";
    std::string basis = std::string("1. ") + kDesignCode + "：" + clauses + "。";
    if (checks.byZone)
        basis += "《公共建筑节能设计标准》GB 50189-2015：表3.1.2（一级热工分区）。";
    s.Paragraph(basis);
    s.Paragraph("2. 验算项目：" + checks.Names() + "。" + checks.reason);
    // The method of each kind of check on the sheet, and nothing of one it leaves out.
    int item = 3;
    if (checks.summer) {
        s.Paragraph(
            std::to_string(item++) +
            ". 隔热验算的限值、重质与轻质围护结构的划分（D ≥ 2.5 为重质）及判定用语均按 GB 50176-2016 "
            "编写。");
        s.Paragraph(
            std::to_string(item++) +
            ". 隔热验算的计算方法：一维非稳态导热，按构造层划分网格，以 5 分钟为步长在周期性边界条件下连续"
            "计算 10 天，取第 10 天为计算日；内、外表面为第三类边界条件（对流与辐射换热系数 hi、he），外表"
            "面作用室外综合温度。");
    }
    if (checks.winter || checks.condensation)
        s.Paragraph(std::to_string(item++) + ". 冬季保温与冷凝验算为稳态计算。");

    // Where each kind of figure comes from, once. Without a city the day's figures are the
    // document's own and no climate data is named.
    std::string sources = std::to_string(item++) + ". 数据来源：";
    if (!checks.summer) {
        // No hours are listed: the summer day's data is not a source of this sheet.
    } else if (context.cityName().empty()) {
        sources += "未选择城市，夏季计算日的逐时参数为文档中保存、计算所用的值。";
    } else {
        sources += "夏季计算日气象数据——" + context.inputs().climateSource;
        if (!sources.ends_with("。"))
            sources += "。";
    }
    sources += "材料的导热系数 λ、密度 ρ、比热 c 与修正系数 a——程序材料库（data/materials.csv，逐项注明来源，"
               "主要为 GB 50176-93 附录表）；构造层表中的值以文档中保存、计算所用的值为准。";
    if (tableFactor)
        sources +=
            "修正系数 a 按 GB 50176-2016 表B.2 的使用部位与城市的气候区取值（data/correction-factors.csv，"
            "逐格注明来源与可信度，见构造层表的注）。";
    if ((checks.winter || checks.condensation) && !DocumentWinterCity(*context.inputs().doc).empty()) {
        // With a CBED station the winter case takes tw, te,min (and te by D) from it; only
        // without one is te,min missing.
        WinterData data;
        WinterCase winter;
        std::string error;
        const bool station = PrepareDocumentWinterCase(*context.inputs().doc, data, winter, error) &&
                             winter.station.has_value();
        sources +=
            "冬季气象参数（供暖室外计算温度、供暖期天数与平均温度、相对湿度）——《民用建筑供暖通风与空气调节"
            "设计规范》GB 50736-2012（data/cities-winter.csv，逐城注明来源），代替热工规范附录 A；";
        if (station)
            sources +=
                "供暖室外计算温度 tw 与累年最低日平均温度 te,min 另取该城市对应的 CBED 站点 " +
                winter.station->station + "（" + winter.station->stationId +
                "，data/city-climate.csv，西安建筑科技大学 CBED 数据集），冬季室外计算温度按表3.2.2 由 D "
                "确定。";
        else
            sources += "累年最低日平均温度 te,min 本数据没有。";
    }
    if (checks.condensation)
        sources += "蒸汽渗透系数 μ——data/materials-vapour.csv（逐项注明来源）或用户输入。";
    if (checks.byZone)
        sources += "热工分区——一级按城市查 GB 50189-2015 表3.1.2，二级按城市对应的 CBED 站点的 HDD18、CDD26 "
                   "由 GB 50176-2016 表4.1.2 求得（data/city-climate.csv，逐城注明站点、距离与可信度）。";
    s.Paragraph(sources);
    s.Paragraph(std::to_string(item) + ". 计算软件：Zelvin " + context.inputs().programVersion + "。");
}

} // namespace zelvin
