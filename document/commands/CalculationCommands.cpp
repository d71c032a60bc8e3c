#include "document/commands/CalculationCommands.h"

#include "analysis/HarmonicCheck.h"
#include "document/CZelvinDoc.h"
#include "document/CommandRegistry.h"
#include "document/DesignInputs.h"
#include "document/Host.h"
#include "document/RunOnView.h"
#include "document/commands/BuiltInCommands.h"
#include "document/commands/CommandRules.h"
#include "document/commands/ViewSurface.h"
#include "document/forms/DialogCommands.h"
#include "engine/RunResult.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

namespace zelvin {

namespace {

void ComputeTemperatures(CZelvinDoc& doc, Host& host) {
    TempField& field = doc.field();
    field.CloseDay();
    ViewSurface surface(host);
    RunResult result =
        RunTemperaturesOnView(field, MakeDesignSection(doc), MakeDesignConditions(doc), surface.get(),
                              doc.state().viewGeometry(host.FirstViewScroller().visibleLeft()));
    if (!result.accepted)
        return;
    ShowMessage(result.message);
    doc.lastRun = std::move(result);
}

void ListKAndD(CZelvinDoc& doc, Host& host) {
    ViewSurface surface(host);
    ListKAndDOnView(doc.field(), MakeDesignSection(doc), MakeDesignConditions(doc), surface.get());
}

} // namespace

void AddCalculationCommands(CommandRegistry& registry) {
    registry.Add({.id = kCommandBoundaryConditions,
                  .text = "边界条件",
                  .prompt = "计算温度分布时所依据的边界条件\n室内外边界条件",
                  .enabled = rules::HasLayers,
                  .whyDisabled = rules::WhyNoLayers,
                  .run = EditBoundaryConditions,
                  .menu = kAnalysisMenu,
                  .menuPosition = 10,
                  .toolbarPosition = 150});
    registry.Add({.id = kCommandTemperature,
                  .text = "计算温度分布",
                  .prompt = "计算温度分布\n计算温度分布",
                  .enabled = rules::CanCompute,
                  .whyDisabled = rules::WhyCannotCompute,
                  .run = ComputeTemperatures,
                  .menu = kAnalysisMenu,
                  .menuPosition = 20,
                  .separatorBefore = true,
                  .toolbarPosition = 160,
                  .shortcuts = "F5"});
    registry.Add({.id = kCommandKAndD,
                  .text = "K 值 、D 值",
                  .prompt = "传热系数 K 和 热惰性指标 D ",
                  .enabled = rules::HasLayers,
                  .whyDisabled = rules::WhyNoLayers,
                  .run = ListKAndD,
                  .menu = kAnalysisMenu,
                  .menuPosition = 30,
                  .separatorBefore = true,
                  .toolbarPosition = 140,
                  .shortcuts = "F7"});
    registry.Add(
        {.id = kCommandHarmonicCheck,
         .text = "谐波法校核",
         .prompt = "用谐波法（传递矩阵法）校核计算结果\n用谐波法（传递矩阵法）校核计算结果",
         .enabled = rules::Computed,
         .whyDisabled = rules::WhyNotComputed,
         .run = [](CZelvinDoc& doc, Host&) { RunHarmonicCheckCommand(doc.field(), MakeDesignSection(doc)); },
         .menu = kAnalysisMenu,
         .menuPosition = 100,
         .separatorBefore = true,
         .shortcuts = "F8"});
}

} // namespace zelvin
