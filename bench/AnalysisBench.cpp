// Time per chart of the computed day (drawn to a surface that discards everything, without
// slow drawing), the Fourier command and the single-harmonic figures.
// Goals: under 20 ms per chart, under 5 ms for the Fourier command.
#include "analysis/Analyses.h"
#include "analysis/Fourier.h"
#include "analysis/SingleHarmonic.h"
#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace zelvin {
namespace {

// A two-layer wall under a sunny design day, computed once.
TempField& ComputedDay() {
    static std::unique_ptr<TempField> field = [] {
        auto f = std::make_unique<TempField>();
        f->cityIndex = -1;
        RegenerateHourly(f->indoorAirHourly, 26.0f, 1.5f);
        RegenerateHourly(f->outdoorAirHourly, 34.0f, 5.0f);
        f->solarHourly.fill(0.0f);
        for (int h = 6; h <= 18; ++h)
            f->solarHourly[static_cast<size_t>(h)] =
                static_cast<float>(700.0 * std::sin((h - 6) * 3.14159265 / 12.0));
        f->absorptance = 0.7f;
        f->innerCoefficient = 8.7f;
        f->outerCoefficient = 19.0f;
        f->AddLayer(MakeNewLayer(0, 20, 4, {Utf8ToGbk("石灰砂浆"), 0.81f, 1600.0f, 1.05f, 10.07f}, 1),
                    {0, 1, 0});
        f->AddLayer(
            MakeNewLayer(20, 260, 48, {Utf8ToGbk("重砂浆黏土砖砌体"), 0.81f, 1800.0f, 1.05f, 10.63f}, 2),
            {0, 2, 1});
        f->CloseDay();
        NullSurface surface;
        RunContext context;
        context.surface = &surface;
        context.conditions = StoredConditions(*f);
        context.conditions->airConditionedRoom = true;
        context.conditions->verdictCityName = "示例";
        ScopedMessageRecorder quiet;
        f->RunTemperatureCalculation(DesignSection::AsEntered(f->layerSet), context);
        return f;
    }();
    return *field;
}

template <void (*Chart)(TempField&, const DesignSection&, DrawingSurface&)>
void BM_Chart(benchmark::State& state) {
    TempField& field = ComputedDay();
    const DesignSection section = DesignSection::AsEntered(field.layerSet);
    field.slowDraw = false;
    NullSurface surface;
    for (auto _ : state) {
        Chart(field, section, surface);
        benchmark::ClobberMemory();
    }
    state.SetLabel(field.fieldComputed == 1 ? "computed day" : "run failed");
}

BENCHMARK_TEMPLATE(BM_Chart, DrawIndoorSideChart)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Chart, DrawOutdoorSideChart)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Chart, DrawEnvelopeAttenuationChart)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Chart, DrawInnerSurfaceAttenuationChart)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Chart, DrawTwoWayWaveChart)->Unit(benchmark::kMillisecond);

void BM_ApproximationChart(benchmark::State& state) {
    TempField& field = ComputedDay();
    field.slowDraw = false;
    FourierCoefficients fourier = ComputeFourier(field.solAirSeries).coefficients;
    NullSurface surface;
    MessageHook previous = SetMessageHook([](std::string_view) {});
    for (auto _ : state)
        RunApproximationCommand(field, fourier, 10, surface);
    SetMessageHook(std::move(previous));
}
BENCHMARK(BM_ApproximationChart)->Unit(benchmark::kMillisecond);

void BM_FourierCommand(benchmark::State& state) {
    TempField& field = ComputedDay();
    FourierCoefficients out;
    MessageHook previous = SetMessageHook([](std::string_view) {});
    for (auto _ : state) {
        RunFourierCommand(field, out);
        benchmark::DoNotOptimize(out);
    }
    SetMessageHook(std::move(previous));
}
BENCHMARK(BM_FourierCommand)->Unit(benchmark::kMillisecond);

void BM_SingleHarmonicFigures(benchmark::State& state) {
    TempField& field = ComputedDay();
    FourierCoefficients fourier = ComputeFourier(field.solAirSeries).coefficients;
    for (auto _ : state) {
        HarmonicResponse r = ComputeSingleHarmonicResponse(field, DesignSection::AsEntered(field.layerSet), 1,
                                                           fourier.A[1], fourier.Fi[1]);
        benchmark::DoNotOptimize(r.lagMinutes);
    }
}
BENCHMARK(BM_SingleHarmonicFigures)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelvin

BENCHMARK_MAIN();
