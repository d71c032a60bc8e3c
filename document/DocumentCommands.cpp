#include "document/DocumentCommands.h"

#include "analysis/Analyses.h"
#include "analysis/HarmonicCheck.h"
#include "document/CZelvinDoc.h"
#include "document/CommandTable.h"
#include "document/Host.h"
#include "document/forms/DialogCommands.h"
#include "document/forms/HarmonicForm.h"
#include "engine/LayerDrawing.h"
#include "engine/TempField.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/NullSurface.h"

namespace zelvin {

namespace {

// The first view's drawing surface for the duration of one command.
class ViewSurface {
  public:
    explicit ViewSurface(Host& host) : host_(host), surface_(host.FirstViewSurface()) {}
    ~ViewSurface() {
        if (surface_)
            host_.ReleaseViewSurface();
    }
    ViewSurface(const ViewSurface&) = delete;
    ViewSurface& operator=(const ViewSurface&) = delete;
    DrawingSurface& get() { return surface_ ? *surface_ : fallback_; }

  private:
    Host& host_;
    DrawingSurface* surface_;
    NullSurface fallback_;
};

void ToggleModifyMode(CZelvinDoc& doc, Host& host) {
    ProcessState& state = doc.state();
    host.SetStatusPane(
        1, Format("当前窗口左下角坐标：X=%d Y=%d", state.visibleLeft * 2, state.visibleBottom * 2));
    state.modifyMode = state.modifyMode == 0 ? 1 : 0;
    if (state.modifyMode == 1)
        state.createMode = 0;
}

void ToggleGrid(CZelvinDoc& doc, Host& host) {
    TempField& field = doc.field();
    field.showGrid = field.showGrid == 0 ? 1 : 0;
    ViewSurface surface(host);
    DrawLayerSet(surface.get(), field.layerSet, doc.state().viewGeometry(), field.showGrid == 1);
}

void SortLayers(CZelvinDoc& doc) {
    TempField& field = doc.field();
    field.Arrange();
    if (field.GeometricCheck() == 0)
        return;
    field.BoundaryCheck();
}

void ComputeTemperatures(CZelvinDoc& doc, Host& host) {
    TempField& field = doc.field();
    field.CloseDay();
    ViewSurface surface(host);
    const ProcessState& state = doc.state();
    RunContext context;
    context.surface = &surface.get();
    context.view = state.viewGeometry();
    context.airConditionedRoom = state.airConditionedRoom;
    context.verdictCityName =
        GbkToUtf8(FieldText(state.verdictCityName.data(), state.verdictCityName.size()));
    RunResult result = field.Calculate(context);
    if (result.accepted)
        doc.lastRun = std::move(result);
}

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
        RunSingleHarmonicCommand(doc.field(), doc.fourier, order, surface.get(), doc.state().viewGeometry());
    if (response)
        doc.lastHarmonic = std::move(response);
}

template <class Chart> void DrawChart(CZelvinDoc& doc, Host& host, Chart chart) {
    ViewSurface surface(host);
    chart(doc.field(), surface.get());
}

} // namespace

bool ExecuteCommand(int id, CZelvinDoc& doc, Host& host) {
    if (!IsCommandEnabled(id, doc))
        return false;
    TempField& field = doc.field();
    switch (id) {
    case kCommandCreateLayer:
        ChooseLayerMaterial(doc, host);
        break;
    case kCommandModifyLayer:
        ToggleModifyMode(doc, host);
        break;
    case kCommandShowGrid:
        ToggleGrid(doc, host);
        break;
    case kCommandSortLayers:
        SortLayers(doc);
        break;
    case kCommandBoundaryConditions:
        EditBoundaryConditions(doc, host);
        break;
    case kCommandTemperature:
        ComputeTemperatures(doc, host);
        break;
    case kCommandKAndD: {
        ViewSurface surface(host);
        field.ListKAndD(surface.get());
        break;
    }
    case kCommandOutdoorSide:
        DrawChart(doc, host, DrawOutdoorSideChart);
        break;
    case kCommandIndoorSide:
        DrawChart(doc, host, DrawIndoorSideChart);
        break;
    case kCommandEnvelopeAttenuation:
        DrawChart(doc, host, DrawEnvelopeAttenuationChart);
        break;
    case kCommandInnerSurfaceAttenuation:
        DrawChart(doc, host, DrawInnerSurfaceAttenuationChart);
        break;
    case kCommandTwoWayWave:
        DrawChart(doc, host, DrawTwoWayWaveChart);
        break;
    case kCommandSlowDraw:
        field.slowDraw = field.slowDraw == 0 ? 1 : 0;
        break;
    case kCommandFourier:
        RunFourierCommand(field, doc.fourier);
        doc.fourierReady = 1;
        break;
    case kCommandApproximation:
        ApproximateSolAir(doc, host);
        break;
    case kCommandSingleHarmonic:
        AnalyseHarmonic(doc, host);
        break;
    case kCommandHarmonicCheck:
        RunHarmonicCheckCommand(field);
        break;
    default:
        return false;
    }
    return true;
}

} // namespace zelvin
