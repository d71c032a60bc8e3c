// The temperature run against its bare solver: the whole run (checks, ten days, profile
// drawing on a discarding surface, statistics, verdict) and 2,880 tridiagonal steps alone, for
// the two-layer wall (14 nodes) and a 200-node section. Ends with the ratio run / steps.
#include "engine/BoundarySeries.h"
#include "engine/CaseLanes.h"
#include "engine/NewLayer.h"
#include "engine/TempField.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace zelvin;

namespace {

std::unique_ptr<TempField> Section(int nodes) {
    auto field = std::make_unique<TempField>();
    RegenerateHourly(field->indoorAirHourly, 26.0f, 0.0f);
    RegenerateHourly(field->outdoorAirHourly, 40.0f, 5.0f);
    for (int h = 6; h <= 18; ++h)
        field->solarHourly[h] = 50.0f * static_cast<float>(h - 6) * static_cast<float>(18 - h);
    field->absorptance = 0.7f;
    field->innerCoefficient = 8.7f;
    field->outerCoefficient = 19.0f;
    const LayerMaterial brick{"", 0.81f, 1800.0f, 1.05f, 10.63f};
    const LayerMaterial mortar{"", 0.93f, 1800.0f, 1.05f, 11.32f};
    // 240 mm brick and 20 mm mortar; the brick takes all nodes but the mortar's two.
    field->AddLayer(MakeNewLayer(100.0f, 340.0f, nodes - 2, brick, 1), {0, 1, 0});
    field->AddLayer(MakeNewLayer(340.0f, 360.0f, 2, mortar, 2), {0, 2, 1});
    field->CloseDay();
    return field;
}

// Messages and pauses go nowhere while benchmarking.
struct Silence {
    Silence() {
        previous = SetMessageHook([](std::string_view) {});
    }
    ~Silence() { SetMessageHook(std::move(previous)); }
    MessageHook previous;
};

void RunOnce(TempField& field, NullSurface& surface) {
    RunContext context;
    context.surface = &surface;
    context.conditions.airConditionedRoom = 1;
    context.conditions.verdictCityName = "示例";
    field.RunTemperatureCalculation(DesignSection::AsEntered(field.layerSet), context);
}

// A field ready for bare steps (grid, matrix and start temperatures as a run sets them).
void PrepareSteps(TempField& field) {
    Silence quiet;
    NullSurface surface;
    RunOnce(field, surface);
    field.SetUpSolver();
    field.BuildConductancesAndCapacities(DesignSection::AsEntered(field.layerSet));
    field.BuildBaseMatrix();
}

void StepDays(TempField& field) {
    for (int i = 0; i < 2880; ++i) {
        const int k = i % 288;
        field.Step(field.indoorAirSeries[k], field.innerCoefficient, field.solAirSeries[k],
                   field.outerCoefficient);
    }
}

void BM_TemperatureRun(benchmark::State& state) {
    auto field = Section(static_cast<int>(state.range(0)));
    Silence quiet;
    NullSurface surface;
    for (auto _ : state) {
        RunOnce(*field, surface);
        benchmark::DoNotOptimize(field->seriesStats[0][0]);
    }
}
BENCHMARK(BM_TemperatureRun)->Arg(14)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_BareSteps(benchmark::State& state) {
    auto field = Section(static_cast<int>(state.range(0)));
    PrepareSteps(*field);
    for (auto _ : state) {
        StepDays(*field);
        benchmark::DoNotOptimize(field->temperature[1]);
    }
}
BENCHMARK(BM_BareSteps)->Arg(14)->Arg(200)->Unit(benchmark::kMillisecond);

// The ten design days of eight cases of one section: in the lanes of a vector, and alone.
template <bool kTogether> void BM_EightCasesDays(benchmark::State& state) {
    std::vector<std::unique_ptr<TempField>> cases;
    std::vector<TempField*> fields;
    Silence quiet;
    NullSurface surface;
    for (int c = 0; c < CaseLanes::kLanes; ++c) {
        cases.push_back(Section(static_cast<int>(state.range(0))));
        RegenerateHourly(cases.back()->outdoorAirHourly, 30.0f + static_cast<float>(c), 5.0f);
        cases.back()->CloseDay();
        cases.back()->BeginCalculation(DesignSection::AsEntered(cases.back()->layerSet), surface, nullptr);
        fields.push_back(cases.back().get());
    }
    for (auto _ : state) {
        if (kTogether) {
            CaseLanes::RunDesignDays(fields);
        } else {
            for (TempField* f : fields)
                f->RunDesignDays();
        }
        benchmark::DoNotOptimize(fields[7]->temperature[1]);
    }
}
BENCHMARK_TEMPLATE(BM_EightCasesDays, true)->Arg(14)->Arg(56)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EightCasesDays, false)->Arg(14)->Arg(56)->Arg(200)->Unit(benchmark::kMillisecond);

// Best of a number of repetitions, in seconds.
template <typename F> double Best(F&& f, int repetitions) {
    double best = 1e30;
    for (int r = 0; r < repetitions; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    return best;
}

void PrintRatios() {
    std::printf("\nRatio of the whole temperature run to 2,880 bare steps (best of 30 each; goal at 200 "
                "nodes <= 1.3):\n");
    for (int nodes : {14, 200}) {
        auto runField = Section(nodes);
        auto stepField = Section(nodes);
        PrepareSteps(*stepField);
        Silence quiet;
        NullSurface surface;
        const double run = Best([&] { RunOnce(*runField, surface); }, 30);
        const double steps = Best([&] { StepDays(*stepField); }, 30);
        std::printf("  N = %3d: run %.3f ms, steps %.3f ms, ratio %.2f\n", nodes, run * 1e3, steps * 1e3,
                    run / steps);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
