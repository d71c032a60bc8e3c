#include "document/commands/ChartCommands.h"

#include "analysis/Analyses.h"
#include "document/CZelvinDoc.h"
#include "document/CommandRegistry.h"
#include "document/DesignInputs.h"
#include "document/commands/BuiltInCommands.h"
#include "document/commands/CommandRules.h"
#include "document/commands/ViewSurface.h"
#include "engine/Attenuation.h"
#include "engine/TempField.h"

namespace zelvin {

namespace {

// The handler of a chart drawn on the first view.
CommandHandler Chart(void (*draw)(TempField&, const DesignSection&, DrawingSurface&)) {
    return [draw](CZelvinDoc& doc, Host& host) {
        ViewSurface surface(host);
        draw(doc.field(), MakeDesignSection(doc), surface.get());
    };
}

} // namespace

void AddChartCommands(CommandRegistry& registry) {
    registry.Add({.id = kCommandOutdoorSide,
                  .text = "室外侧温度、热流",
                  .prompt = "显示室外空气温度、外壁面温度变化曲线\n显示室外空气温度、外壁面温度变化曲线 ",
                  .enabled = rules::Computed,
                  .whyDisabled = rules::WhyNotComputed,
                  .run = Chart(DrawOutdoorSideChart),
                  .menu = kAnalysisMenu,
                  .menuPosition = 40,
                  .separatorBefore = true,
                  .toolbarPosition = 180});
    registry.Add({.id = kCommandIndoorSide,
                  .text = "室内侧温度、热流",
                  .prompt = "显示室内空气温度、内壁面温度变化曲线\n显示室内空气温度、内壁面温度变化曲线",
                  .enabled = rules::Computed,
                  .whyDisabled = rules::WhyNotComputed,
                  .run = Chart(DrawIndoorSideChart),
                  .menu = kAnalysisMenu,
                  .menuPosition = 50,
                  .separatorBefore = true,
                  .toolbarPosition = 170});
    // The three wave charts by which of the indoor-air and sol-air waves vary.
    registry.Add({.id = kCommandEnvelopeAttenuation,
                  .text = "围护结构衰减、延迟",
                  .prompt = "显示室外单向波下围护结构的衰减和延迟\n显示室外单向波下围护结构的衰减和延迟",
                  .enabled = [](const CZelvinDoc& doc) { return EnvelopeApplies(doc.field()); },
                  .whyDisabled = rules::WhyNoEnvelopeWave,
                  .run = Chart(DrawEnvelopeAttenuationChart),
                  .menu = kAnalysisMenu,
                  .menuPosition = 60,
                  .separatorBefore = true,
                  .toolbarPosition = 190});
    registry.Add({.id = kCommandInnerSurfaceAttenuation,
                  .text = "室内表面衰减、延迟",
                  .prompt = "显示室内单向波下内表面衰减和延迟\n显示室内单向波下内表面衰减和延迟",
                  .enabled = [](const CZelvinDoc& doc) { return InnerSurfaceApplies(doc.field()); },
                  .whyDisabled = rules::WhyNoInnerSurfaceWave,
                  .run = Chart(DrawInnerSurfaceAttenuationChart),
                  .menu = kAnalysisMenu,
                  .menuPosition = 70,
                  .separatorBefore = true,
                  .toolbarPosition = 200});
    registry.Add({.id = kCommandTwoWayWave,
                  .text = "最高温度、衰减和延迟",
                  .prompt = "显示室内外双向波下的内表面最高温度、衰减和延迟\n"
                            "显示室内外双向波下的内表面最高温度、衰减和延迟",
                  .enabled = [](const CZelvinDoc& doc) { return TwoWayApplies(doc.field()); },
                  .whyDisabled = rules::WhyNoTwoWayWave,
                  .run = Chart(DrawTwoWayWaveChart),
                  .menu = kAnalysisMenu,
                  .menuPosition = 80,
                  .separatorBefore = true,
                  .toolbarPosition = 210});
    // A toolbar button only.
    registry.Add({.id = kCommandSlowDraw,
                  .prompt = "放慢曲线的绘制速度\n放慢曲线的绘制速度",
                  .checked = [](const CZelvinDoc& doc) { return doc.field().slowDraw; },
                  .run = [](CZelvinDoc& doc, Host&) { doc.field().slowDraw = !doc.field().slowDraw; },
                  .toolbarPosition = 130});
}

} // namespace zelvin
