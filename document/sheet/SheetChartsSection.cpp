#include "analysis/Analyses.h"
#include "analysis/SectionProfileChart.h"
#include "document/CZelvinDoc.h"
#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zelvin {

namespace {

// The indoor-side chart occupies this part of its drawing (wide enough for the heat-flow scale's zero label
// at its right end).
constexpr int kChartLeft = 400, kChartTop = 0, kChartWidth = 830, kChartHeight = 632;

SheetFigure IndoorChartFigure(const SheetContext& context) {
    SheetFigure fig;
    fig.id = "indoorChart";
    fig.caption = "图 1　计算日室内空气温度、内表面温度与内表面热流";
    fig.sourceLeft = kChartLeft;
    fig.sourceTop = kChartTop;
    fig.sourceWidth = kChartWidth;
    fig.sourceHeight = kChartHeight;
    std::shared_ptr<TempField> field = context.fieldCopy();
    field->slowDraw = false;
    fig.draw = [field, section = context.section()](DrawingSurface& surface) {
        DrawIndoorSideChart(*field, section, surface);
    };
    return fig;
}

// The section to scale with its layers numbered as in the layer table and named in a legend,
// a temperature scale, and the temperature profile of every hour of the computed day (red
// before noon, black after); a roof lies flat with the outside on top.
SheetFigure ProfilesFigure(const SheetContext& context) {
    SheetFigure fig;
    fig.id = "sectionProfiles";
    fig.caption = "图 2　构造层与计算日逐时温度分布（红：0～11 时，黑：12～24 时）";
    const TempField& f = context.field();
    SectionProfileInput in;
    in.roof = f.SunDirection == 4;
    const int layers = std::min(context.indices().layerCount, kMaxLayers);
    for (int i = 0; i < layers; ++i) {
        const Layer& l = f.layerSet.layers[i];
        const std::string& name = l.materialName;
        in.layers.push_back(
            {name.empty() ? std::string("（未命名）") : name, static_cast<double>(l.xRight) - l.xLeft});
    }
    const int nodes = std::clamp(f.columnCount, 0, kMaxColumns) + 2;
    for (int m = 0; m < nodes; ++m)
        in.nodes.push_back(static_cast<double>(f.nodeX[m]) - f.nodeX[0]);
    for (int hour = 0; hour <= 24; ++hour) {
        const auto& row = f.fieldHistory[12 * hour];
        in.profiles.emplace_back(row.begin(), row.begin() + nodes);
    }
    in.legendNote = "层号同表 2，各层的名称与厚度见表 2。";
    const SectionProfileSize size = SectionProfileChartSize(in);
    fig.sourceWidth = size.width;
    fig.sourceHeight = size.height;
    fig.maxHeightShare = 0.40;
    fig.draw = [in = std::move(in)](DrawingSurface& surface) { DrawSectionProfileChart(surface, in); };
    return fig;
}

constexpr const char* kCodeWaveFigures = "GB 50176-2016 第3.4.12、3.4.13条的衰减倍数和延迟时间";

std::string FactorText(const AttenuationResult& r) {
    return r.factorInfinite ? std::string("∞（内表面温度无波动）") : SheetNumber(r.factor, 2);
}

} // namespace

void AddChartsSection(const SheetContext& context, CalculationSheet& sheet) {
    if (!context.inputs().checks.summer || !context.computed())
        return;
    SheetSection& s = sheet.AddSection("charts", "计算日温度曲线与衰减延迟");
    s.newPage = true; // both figures on one page
    s.blocks.emplace_back(IndoorChartFigure(context));
    s.blocks.emplace_back(ProfilesFigure(context));

    // Attenuation and lag of the wave that drives the inner surface.
    const RunResult& run = context.result();
    const bool solAirVaries = run.envelope.has_value() || run.twoWay.has_value();
    const bool indoorOnly = run.innerSurface.has_value();
    if (solAirVaries || indoorOnly) {
        const AttenuationResult r = run.envelope ? *run.envelope
                                    : run.twoWay ? *run.twoWay
                                                 : *run.innerSurface;
        const std::string wave = solAirVaries ? "室外综合温度" : "室内空气温度";
        // Only the response to the outdoor wave alone is the code's attenuation and lag; with
        // the indoor air varying too, or the indoor wave alone, the day's figures are the
        // program's own.
        const bool codeFigures = run.envelope.has_value();
        const std::string label =
            codeFigures  ? std::string(kCodeWaveFigures) + "，由计算日求得"
            : run.twoWay ? "程序的校核值：室内外两种波动共同作用下求得，不是规范定义的衰减倍数与延迟时间"
                         : "程序的值：室内空气温度波动下求得，不是规范定义的衰减倍数与延迟时间";
        s.Paragraph("衰减倍数 ν = " + wave +
                    "波幅 / 内表面温度波幅 = " + SheetNumber(r.excitationAmplitude, 2) + " / " +
                    SheetNumber(r.innerSurfaceAmplitude, 2) + " = " + FactorText(r) + "（" + label +
                    "；波幅取计算日逐 5 分钟结果最高值与最低值之差的一半）。");
        const double lagHours = r.lagMinutes >= 0 ? r.lagMinutes / 60.0 : std::nan("");
        s.Paragraph("延迟时间 ξ = 内表面温度最高值出现时刻 − " + wave +
                    "最高值出现时刻 = " + SheetNumber(lagHours, 2) + " h（" + label + "）。");
        if (!r.factorInfinite)
            sheet.values["attenuation"] = r.factor;
        if (r.lagMinutes >= 0)
            sheet.values["lagHours"] = lagHours;
        if (codeFigures && !r.factorInfinite)
            sheet.values["codeAttenuation"] = r.factor;
        if (codeFigures && r.lagMinutes >= 0)
            sheet.values["codeLagHours"] = lagHours;
    } else {
        s.Paragraph("室内空气温度与室外综合温度均无波动，不计算衰减倍数与延迟时间。");
    }
    if (const HarmonicCheckFigures* h = context.harmonic()) {
        // With both waves on the day the outdoor wave's own response is the harmonic one.
        const bool code = run.twoWay.has_value() && !run.envelope;
        s.Paragraph(
            "谐波法（24 h 周期第一阶谐波，传递矩阵法，室外综合温度单独作用）：衰减倍数 ν = " +
            SheetNumber(h->harmonicAttenuation, 2) +
            "，延迟时间 ξ = " + SheetNumber(h->harmonicLagMinutes / 60.0, 2) + " h（" +
            (code ? std::string(kCodeWaveFigures) : std::string("程序的校核值，与上面按规范求得的值对照")) +
            "）。");
        sheet.values["harmonicAttenuation"] = h->harmonicAttenuation;
        sheet.values["harmonicLagHours"] = h->harmonicLagMinutes / 60.0;
        if (code) {
            sheet.values["codeAttenuation"] = h->harmonicAttenuation;
            sheet.values["codeLagHours"] = h->harmonicLagMinutes / 60.0;
        }
    }
}

} // namespace zelvin
