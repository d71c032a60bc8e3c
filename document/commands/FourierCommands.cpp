#include "document/commands/FourierCommands.h"

#include "analysis/Analyses.h"
#include "document/CZelvinDoc.h"
#include "document/CommandRegistry.h"
#include "document/DesignInputs.h"
#include "document/Host.h"
#include "document/commands/BuiltInCommands.h"
#include "document/commands/CommandRules.h"
#include "document/commands/ViewSurface.h"
#include "document/forms/HarmonicForm.h"
#include "engine/TempField.h"

namespace zelvin {

namespace {

// The order of a harmonic from the harmonic-order dialog (opened with 0); false on Cancel.
bool AskHarmonicOrder(Host& host, int& order) {
    HarmonicForm form;
    form.order = 0;
    if (!host.RunHarmonicDialog(form))
        return false;
    if (form.order < 0 || form.order > HarmonicForm::kMaxOrder)
        return false;
    order = form.order;
    return true;
}

void FindCoefficients(CZelvinDoc& doc, Host&) {
    RunFourierCommand(doc.field(), doc.fourier);
    doc.fourierReady = true;
}

void ApproximateSolAir(CZelvinDoc& doc, Host& host) {
    int order = 0;
    if (!AskHarmonicOrder(host, order))
        return;
    ViewSurface surface(host);
    RunApproximationCommand(doc.field(), doc.fourier, order, surface.get());
}

void AnalyseHarmonic(CZelvinDoc& doc, Host& host) {
    int order = 0;
    if (!AskHarmonicOrder(host, order))
        return;
    doc.lastHarmonic.reset();
    ViewSurface surface(host);
    std::optional<HarmonicResponse> response =
        RunSingleHarmonicCommand(doc.field(), MakeDesignSection(doc), doc.fourier, order, surface.get(),
                                 doc.state().viewGeometry(host.FirstViewScroller().visibleLeft()));
    if (response)
        doc.lastHarmonic = std::move(response);
}

} // namespace

void AddFourierCommands(CommandRegistry& registry) {
    registry.Add({.id = kCommandFourier,
                  .text = "Fourier级数系数、初始相位",
                  .prompt = "求室外综合温度Fourier级数的各阶系数与初始相位\n"
                            "求室外综合温度Fourier级数的各阶系数与初始相位",
                  .enabled = rules::ComputedAtAll,
                  .whyDisabled = rules::WhyNotComputedAtAll,
                  .run = FindCoefficients,
                  .menu = kAnalysisMenu,
                  .menuPosition = 90,
                  .separatorBefore = true});
    registry.Add({.id = kCommandApproximation,
                  .text = "n阶谐波逼近",
                  .prompt = "室外综合温度的n阶谐波逼近\n室外综合温度的n阶谐波逼近",
                  .enabled = rules::FourierReady,
                  .whyDisabled = rules::WhyNoFourier,
                  .run = ApproximateSolAir,
                  .menu = kAnalysisMenu,
                  .menuPosition = 91});
    registry.Add({.id = kCommandSingleHarmonic,
                  .text = "第n阶谐波振幅、初始相位",
                  .prompt = "室外综合温度第n阶谐波的振幅和初始相位\n室外综合温度第n阶谐波的振幅和初始相位",
                  .enabled = rules::FourierReady,
                  .whyDisabled = rules::WhyNoFourier,
                  .run = AnalyseHarmonic,
                  .menu = kAnalysisMenu,
                  .menuPosition = 92});
}

} // namespace zelvin
