#include "document/CZelvinDoc.h"
#include "document/FactorSourceText.h"
#include "document/WinterCheck.h"
#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

void AddLayersSection(const SheetContext& context, CalculationSheet& sheet) {
    const TempField& f = context.field();
    const SteadyIndices& ix = context.indices();
    SheetSection& s = sheet.AddSection("layers", "构造层与热工指标");
    if (ix.layerCount <= 0) {
        s.Paragraph("文档中没有构造层。");
        return;
    }

    // The columns a reviewer recomputes a row from; μ and H = d/μ when the internal condensation
    // check is on the sheet.
    const bool vapour = context.inputs().checks.condensation;
    SheetTable t;
    t.caption = "表 2　构造层（序号自室内向室外）";
    // The unit under its symbol, without brackets: a narrow column then breaks only inside a
    // unit, never leaving a bracket alone on a line.
    t.header = {"序号",     "材料名称",     "d\nmm",       "λ\nW/(m·K)",       "a",      "λc = a·λ\nW/(m·K)",
                "ρ\nkg/m³", "c\nkJ/(kg·K)", "S\nW/(m²·K)", "R = d/λc\nm²·K/W", "D = R·S"};
    t.columnWeights = {5, 18, 7, 9, 6, 9, 8, 9, 9, 10, 8};
    t.numericColumns = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (vapour) {
        t.header.push_back("μ\n10⁻⁴ g/\n(m·h·Pa)");
        t.header.push_back("H = d/μ\nm²·h·Pa/g");
        t.columnWeights = {4, 13, 7, 7, 5, 8, 7, 6, 7, 9, 7, 9, 9};
        t.numericColumns.push_back(11);
        t.numericColumns.push_back(12);
    }
    const bool usable = context.sectionUsable();
    double sumR = usable ? ix.layersR : std::nan(""), sumD = usable ? ix.D : std::nan("");
    std::vector<std::string> corrections, factorSources;
    double sumH = 0;
    bool vapourKnown = true;
    for (int i = 0; i < ix.layerCount; ++i) {
        const Layer& l = f.layerSet.layers[i];
        const DesignLayer& design = context.section().at(i);
        if (design.factorInUse)
            corrections.push_back("第 " + std::to_string(i + 1) +
                                  " 层 λc = a·λ = " + SheetNumber(design.factor, 2) + " × " +
                                  SheetNumber(design.enteredConductivity, 3) + " = " +
                                  SheetNumber(design.conductivity, 3) + " W/(m·K)");
        if (design.factorInUse)
            factorSources.push_back("第 " + std::to_string(i + 1) + " 层：" + FactorSourceText(design));
        std::string name = l.materialName;
        if (name.empty())
            name = "（未命名）";
        const double r = usable ? ix.layers[i].R : std::nan("");
        const double d = usable ? ix.layers[i].RS : std::nan("");
        std::vector<std::string> row{std::to_string(i + 1),
                                     name,
                                     SheetNumber(static_cast<double>(l.xRight) - l.xLeft, 1),
                                     SheetNumber(design.enteredConductivity, 3),
                                     design.factorInUse ? SheetNumber(design.factor, 2) : std::string("—"),
                                     SheetNumber(design.conductivity, 3),
                                     SheetNumber(l.density, 0),
                                     SheetNumber(l.specificHeat, 2),
                                     SheetNumber(design.storageCoefficient, 2),
                                     SheetNumber(r, 3),
                                     SheetNumber(d, 3)};
        if (vapour) {
            // H of a sheet material as the internal condensation check takes it, else d/μ; "—"
            // where μ is not known.
            const double mu = design.vapourPermeability.value_or(0.0);
            const std::optional<double> sheetH =
                context.vapour()
                    ? LayerSheetResistance(context.inputs().doc->companion(), design, *context.vapour())
                    : design.vapourResistance;
            double h = std::nan("");
            if (sheetH)
                h = *sheetH;
            else if (mu > 0)
                h = design.thickness / mu;
            row.push_back(mu > 0 ? SheetNumber(mu * 1e4, 4) : std::string("—"));
            row.push_back(std::isfinite(h) ? SheetNumber(h, 1) : std::string("—"));
            sumH += std::isfinite(h) ? h : 0.0;
            vapourKnown = vapourKnown && std::isfinite(h);
        }
        t.rows.push_back(std::move(row));
    }
    std::vector<std::string> total{
        "", "合计", "", "", "", "", "", "", "", SheetNumber(sumR, 3), SheetNumber(sumD, 3)};
    if (vapour) {
        total.push_back("");
        total.push_back(vapourKnown ? SheetNumber(sumH, 1) : std::string("—"));
    }
    t.rows.push_back(std::move(total));
    t.boldRows = {ix.layerCount};
    s.blocks.emplace_back(std::move(t));
    if (!corrections.empty()) {
        std::string note = "注：导热系数按修正系数 a 修正后的计算值 λc 取用，蓄热系数 S 按 λc 计算（";
        for (std::size_t k = 0; k < corrections.size(); ++k)
            note += (k ? "；" : "") + corrections[k];
        s.Paragraph(note + "）。");
        std::string from = "修正系数 a 的来源（";
        for (std::size_t k = 0; k < factorSources.size(); ++k)
            from += (k ? "；" : "") + factorSources[k];
        s.Paragraph(from + "）。");
    } else {
        s.Paragraph("注：各层均未取导热系数修正系数（a 栏为“—”），λc = λ。");
    }
    if (vapour)
        s.Paragraph(
            "μ 为蒸汽渗透系数，H 为水蒸气渗透阻（GB 50176-2016 第3.4.14条，薄片材料取附录表B.6 的 H）；“—”"
            "为没有 μ 的层。");

    if (!usable) {
        s.Paragraph("构造层的厚度、导热系数、密度、比热或表面换热系数中有不是正数的值，R0、K、D 无法计算。");
        return;
    }
    const double rin = ix.Rin, rout = ix.Rout, r0 = ix.R0, k = ix.K, dd = ix.D;
    s.Formula("内表面换热阻 Ri = 1/hi = 1/" + SheetNumber(f.innerCoefficient, 2) + " = " +
              SheetNumber(rin, 3) + " m²·K/W；外表面换热阻 Re = 1/he = 1/" +
              SheetNumber(f.outerCoefficient, 2) + " = " + SheetNumber(rout, 3) + " m²·K/W");
    s.Formula("材料层热阻 R = Σ dj/λj = " + SheetNumber(sumR, 3) + " m²·K/W");
    s.Formula("传热阻 R0 = Ri + R + Re = " + SheetNumber(rin, 3) + " + " + SheetNumber(sumR, 3) + " + " +
              SheetNumber(rout, 3) + " = " + SheetNumber(r0, 3) + " m²·K/W");
    s.Formula("传热系数 K = 1/R0 = " + SheetNumber(k, 3) + " W/(m²·K)");
    s.Formula("热惰性指标 D = Σ Rj·Sj = " + SheetNumber(dd, 3));
    const bool heavy = dd >= 2.5;
    s.Paragraph(std::string("D ") + (heavy ? "≥" : "＜") + " 2.5，属" + (heavy ? "重质" : "轻质") +
                "围护结构。");
    // The winter checks take the surface resistances of the construction's kind, so their R0
    // and K differ from these: said here, where a reviewer first meets K.
    if (context.inputs().checks.winter)
        s.Paragraph("以上 Ri、Re 为计算日（夏季）的表面换热系数所得；冬季保温与防潮验算的 Ri、Re 按 GB "
                    "50176-2016 表B.4.1 取值，其 R0、K 见该节。");

    sheet.values["R"] = sumR;
    sheet.values["R0"] = r0;
    sheet.values["K"] = k;
    sheet.values["D"] = dd;
    sheet.values["heavy"] = heavy ? 1 : 0;
}

} // namespace zelvin
