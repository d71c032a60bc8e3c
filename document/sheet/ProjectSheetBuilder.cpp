#include "document/sheet/ProjectSheetBuilder.h"

#include "document/sheet/SheetText.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace zelvin {

namespace {

std::string Figure(const std::optional<double>& v, int decimals) {
    if (!v)
        return "—";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, *v);
    return buffer;
}

int Decimals(CheckKind check) {
    return check == CheckKind::Energy || check == CheckKind::Winter ? 3 : 2;
}

// A section title without the number its own sheet gave it ("1　工程信息" → "工程信息").
std::string Unnumbered(const std::string& title) {
    static const std::string space = "　";
    const std::size_t at = title.find(space);
    return at == std::string::npos ? title : title.substr(at + space.size());
}

std::string Or(const std::string& text, const std::string& otherwise) {
    return text.empty() ? otherwise : text;
}

} // namespace

CalculationSheet BuildProjectSheet(const ProjectSheetInputs& in) {
    const Project& p = *in.project;
    CalculationSheet sheet;
    sheet.title = p.name.empty() ? "建筑围护结构热工计算书" : p.name + " 围护结构热工计算书";
    sheet.header = Or(p.name, "建筑围护结构") + " 热工计算书";
    sheet.footer = "Zelvin " + in.programVersion;

    SheetSection& cover = sheet.AddSection("cover", "工程概况");
    cover.Paragraph("工程名称：" + Or(p.name, "—"));
    cover.Paragraph("建设地点：" + Or(p.site, p.city));
    cover.Paragraph("建筑类型：" + std::string(BuildingName(p.building)) +
                    (p.storeys ? "，" + std::to_string(*p.storeys) + " 层" : std::string()) +
                    (p.shapeFactor ? "，体形系数 " + Figure(p.shapeFactor, 2) : std::string()));
    cover.Paragraph("城市：" + p.city + "；" + in.zoneNote);
    cover.Paragraph("设计单位：" + Or(p.organisation, "—"));
    cover.Paragraph("设计：" + Or(p.designer, "—") + "    校对：" + Or(p.checker, "—") + "    审核：" +
                    Or(p.reviewer, "—"));
    cover.Paragraph("日期：" + Or(p.date, in.today));

    SheetSection& basis = sheet.AddSection("basis", "计算依据");
    basis.newPage = true;
    basis.Paragraph(std::string("1. ") + kDesignCode +
                    "：夏季隔热（第6.1.1条外墙、第6.2.1条屋面）、冬季保温与防潮。");
    basis.Paragraph(
        "2. 《建筑节能与可再生能源利用通用规范》GB 55015-2021 第3.1.8、3.1.10、3.1.11条的围护结构传热系数"
        "K（周边地面、地下室外墙为保温材料层热阻 R）限值。限值取自两份公开转录，未与规范原文核对；各项所用"
        "限值的来源与可信程度列于汇总表之后，转录不一致或仅有一份转录的为存疑，用户输入的限值注明。");
    basis.Paragraph("3. 公共建筑的限值同时列出《公共建筑节能设计标准》GB 50189-2015 对应表格的数值作对照。");
    basis.Paragraph(
        "4. 传热系数 K = 1/(Ri + ΣR + Re)，ΣR 按修正后的导热系数 λc 计算，Ri、Re 按构造类型取值。");
    basis.Paragraph("5. 夏季室外计算参数：" + in.climateSource);
    basis.Paragraph("6. 计算软件：Zelvin " + in.programVersion + "。");
    const bool anyBridges = std::any_of(in.parts.begin(), in.parts.end(), [](const ProjectSheetPart& part) {
        return !part.result->bridges.empty();
    });
    if (anyBridges)
        basis.Paragraph(
            "7. 列有热桥的构造，节能限值按平均传热系数 K_m = K + Σψ·l/A 验算：ψ 为热桥的线传热系数，"
            "由二维稳态传热计算得出，l/A 为每平方米构造的热桥长度。");

    SheetSection& summary = sheet.AddSection("summary", "验算汇总");
    summary.newPage = true;
    SheetTable table;
    table.caption = "各构造验算结果";
    table.header = {"构造", "类型", "验算", "数值", "限值", "裕量", "结论"};
    table.columnWeights = {2, 2.4, 2.2, 1.2, 1.2, 1.2, 1};
    table.numericColumns = {3, 4, 5};
    bool passed = !in.parts.empty();
    std::vector<std::string> sources;
    std::set<std::string> seen;
    for (const ProjectSheetPart& part : in.parts) {
        const ConstructionResult& r = *part.result;
        passed = passed && r.passed;
        if (!r.ok) {
            table.rows.push_back({r.name, KindName(r.kind), "—", "—", "—", "—", "不满足"});
            continue;
        }
        for (const CheckRow& row : r.checks) {
            table.rows.push_back({r.name, KindName(r.kind), CheckRowLabel(row),
                                  Figure(row.value, Decimals(row.check)),
                                  Figure(row.limit, Decimals(row.check)), CheckRowMargin(row),
                                  row.passed ? "满足" : "不满足"});
            for (const std::string& line : {row.limitSource, row.crossCheck, row.valueBasis})
                if (!line.empty() && seen.insert(line).second)
                    sources.push_back(line);
        }
    }
    summary.blocks.emplace_back(std::move(table));
    summary.Paragraph(
        "裕量为正表示满足：夏季为限值减内表面最高温度（℃），冬季为热阻减所需最小热阻（m²·K/W），"
        "内表面结露为内表面温度减露点（℃），节能为限值减 K（W/(m²·K)）或 R 减限值。");
    for (const std::string& line : sources)
        summary.Paragraph(line);
    SheetParagraph verdict;
    verdict.runs = {SheetRun{"结论：", false},
                    SheetRun{passed ? "各构造的各项验算均满足要求。" : "有构造或验算项不满足要求!!!", true}};
    summary.blocks.emplace_back(std::move(verdict));
    sheet.checked = true;
    sheet.passed = passed;
    sheet.values["constructions"] = static_cast<double>(in.parts.size());

    for (std::size_t i = 0; i < in.parts.size(); ++i) {
        const ProjectSheetPart& part = in.parts[i];
        const ConstructionResult& r = *part.result;
        SheetSection& head = sheet.AddSection("construction-" + std::to_string(i + 1),
                                              r.name + "（" + KindName(r.kind) + "）");
        head.newPage = true;
        if (!r.ok)
            head.Paragraph("该构造无法计算：" + r.error);
        else
            head.Paragraph("K = " + Figure(r.K, 3) + " W/(m²·K)" +
                           (r.Km ? "，K_m = " + Figure(r.Km, 3) + " W/(m²·K)" : std::string()) +
                           "，D = " + Figure(r.D, 2) + "。");
        if (!r.bridges.empty()) {
            SheetTable bridges;
            bridges.caption = "热桥";
            bridges.header = {"热桥", "来源", "ψ W/(m·K)", "l/A m/m²", "ψ·l/A", "θsi,min ℃", "fRsi"};
            bridges.columnWeights = {1.6, 3.2, 1.2, 1.2, 1.2, 1.2, 1};
            bridges.numericColumns = {2, 3, 4, 5, 6};
            for (const ConstructionBridge& b : r.bridges) {
                const BridgeFigures& f = b.figures;
                std::string term = "—";
                if (f.psi && b.lengthPerArea) {
                    char buffer[48];
                    std::snprintf(buffer, sizeof buffer, "%.3f", *f.psi * *b.lengthPerArea);
                    term = buffer;
                }
                bridges.rows.push_back({b.name, b.source, Figure(f.psi, 3), Figure(b.lengthPerArea, 3), term,
                                        Figure(f.minimumSurfaceTemperature, 2), Figure(f.fRsi, 3)});
            }
            head.blocks.emplace_back(std::move(bridges));
            for (const ConstructionBridge& b : r.bridges)
                if (!b.error.empty())
                    head.Paragraph("热桥“" + b.name + "”：" + b.error + "。");
            head.Paragraph("θsi,min、fRsi 为热桥模型自身的室内外温度下的最低内表面温度与温度因子。");
        }
        for (const CheckRow& row : r.checks)
            head.Paragraph(CheckRowLabel(row) + "：" + row.text + "，" +
                           (row.passed ? "满足。" : "不满足。"));
        for (const std::string& note : r.notes)
            head.Paragraph(note);
        if (!part.runNote.empty())
            head.Paragraph(part.runNote);
        if (!part.sheet)
            continue;
        for (const SheetSection& s : part.sheet->sections) {
            if (s.id == "title")
                continue; // the project's fields are on the cover
            SheetSection copy = s;
            copy.id = "construction-" + std::to_string(i + 1) + "-" + s.id;
            copy.newPage = false;
            copy.title = Unnumbered(s.title);
            sheet.sections.push_back(std::move(copy));
        }
    }

    // Numbers: the cover stays unnumbered, the rest "1　…", a construction's own sections "4.1　…".
    int top = 0, sub = 0;
    for (SheetSection& s : sheet.sections) {
        if (s.id == "cover")
            continue;
        const bool inner = s.id.rfind("construction-", 0) == 0 && s.id.find('-', 13) != std::string::npos;
        if (inner)
            s.title = std::to_string(top) + "." + std::to_string(++sub) + "　" + s.title;
        else {
            sub = 0;
            s.title = std::to_string(++top) + "　" + s.title;
        }
    }
    // The contents after the cover: every numbered title.
    SheetSection contents{"contents", "目录", {}, true};
    SheetTable list;
    list.header = {"章节"};
    for (const SheetSection& s : sheet.sections)
        if (s.id != "cover")
            list.rows.push_back({s.title});
    contents.blocks.emplace_back(std::move(list));
    sheet.sections.insert(sheet.sections.begin() + 1, std::move(contents));
    return sheet;
}

} // namespace zelvin
