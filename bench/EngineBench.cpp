// The temperature run against a textbook solve of its steps: the whole run (checks, ten days,
// profile drawing on a discarding surface, statistics, verdict) beside the same 2,880 implicit
// steps solved by the textbook Thomas algorithm written here (the system formed and eliminated
// at every step) and by the engine's solve with the matrix eliminated once, for the two-layer
// wall at 14, 50 and 200 nodes. Ends with the ratios to the textbook solve.
#include "engine/BoundarySeries.h"
#include "engine/CaseLanes.h"
#include "engine/NewLayer.h"
#include "engine/StepFactor.h"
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
    context.conditions = StoredConditions(field);
    context.conditions->airConditionedRoom = true;
    context.conditions->verdictCityName = "示例";
    field.RunTemperatureCalculation(DesignSection::AsEntered(field.layerSet), context);
}

// A field ready for bare steps (grid, matrix and start temperatures as a run sets them).
void PrepareSteps(TempField& field) {
    Silence quiet;
    NullSurface surface;
    RunOnce(field, surface);
    field.PrepareSolver(DesignSection::AsEntered(field.layerSet), field.innerCoefficient,
                        field.outerCoefficient);
}

// The textbook Thomas algorithm on the tridiagonal system a x[k-1] + b x[k] + c x[k+1] = d:
// forward c'[k] = c / (b - a c'[k-1]), d'[k] = (d - a d'[k-1]) / (b - a c'[k-1]), then back
// x[k] = d'[k] - c'[k] x[k+1]. Each step forms the system of the implicit scheme as the
// engine does (the capacities on the diagonal and the right-hand side, the surface films in
// series with the surface half cells) and solves it whole.
struct Textbook {
    std::array<double, kNodeCount> a{}, b{}, c{}, d{}, cp{}, dp{};
};

void TextbookStep(TempField& field, Textbook& s, double tL, double hL, double tR, double hR) {
    const TempFieldSolver& f = field.solver;
    const std::span<double> t = field.solver.temperatures();
    const int n = f.columns();
    const double q0 = f.conductance(0), qn = f.conductance(n);
    const double uL = q0 * hL / (q0 + hL), uR = qn * hR / (qn + hR);
    for (int k = 1; k <= n; ++k) {
        s.a[k] = k > 1 ? f.conductance(k - 1) : 0.0;
        s.c[k] = k < n ? f.conductance(k) : 0.0;
        s.b[k] = -(k > 1 ? f.conductance(k - 1) : uL) - (k < n ? f.conductance(k) : uR) - f.capacity(k);
        s.d[k] = -f.capacity(k) * t[k];
    }
    s.d[1] -= uL * tL;
    s.d[n] -= uR * tR;
    s.cp[1] = s.c[1] / s.b[1];
    s.dp[1] = s.d[1] / s.b[1];
    for (int k = 2; k <= n; ++k) {
        const double m = 1.0 / (s.b[k] - s.a[k] * s.cp[k - 1]);
        s.cp[k] = s.c[k] * m;
        s.dp[k] = (s.d[k] - s.a[k] * s.dp[k - 1]) * m;
    }
    t[n] = s.dp[n];
    for (int k = n - 1; k >= 1; --k)
        t[k] = s.dp[k] - s.cp[k] * t[k + 1];
    t[0] = (t[1] * q0 + tL * hL) / (hL + q0);
    t[n + 1] = (t[n] * qn + tR * hR) / (hR + qn);
}

// The 2,880 steps of a run's ten days, the boundary of the computed day.
void TextbookDays(TempField& field) {
    Textbook s;
    for (int i = 0; i < 2880; ++i) {
        const int k = i % 288;
        TextbookStep(field, s, field.indoorAirSeries[k], field.innerCoefficient, field.solAirSeries[k],
                     field.outerCoefficient);
    }
}

void FactoredDays(TempField& field) {
    const StepFactor<double> factor = field.solver.Factor();
    for (int i = 0; i < 2880; ++i) {
        const int k = i % 288;
        FactoredStep<double>(factor, field.solver.temperatures().data(), field.indoorAirSeries[k],
                             field.solAirSeries[k]);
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
BENCHMARK(BM_TemperatureRun)->Arg(14)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

template <void (*Days)(TempField&)> void BM_Steps(benchmark::State& state) {
    auto field = Section(static_cast<int>(state.range(0)));
    PrepareSteps(*field);
    for (auto _ : state) {
        Days(*field);
        benchmark::DoNotOptimize(field->solver.temperatures()[1]);
    }
}
BENCHMARK(BM_Steps<TextbookDays>)->Arg(14)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Steps<FactoredDays>)->Arg(14)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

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
        cases.back()->BeginCalculation(DesignSection::AsEntered(cases.back()->layerSet),
                                       StoredConditions(*cases.back()), surface, nullptr);
        fields.push_back(cases.back().get());
    }
    for (auto _ : state) {
        if (kTogether) {
            CaseLanes::RunDesignDays(fields);
        } else {
            for (TempField* f : fields)
                f->RunDesignDays();
        }
        benchmark::DoNotOptimize(fields[7]->solver.temperatures()[1]);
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
    std::printf("\nThe whole temperature run and 2,880 steps solved once eliminated, against the same "
                "steps by the textbook Thomas solve (best of 30 each; goal: run <= 0.6 x textbook):\n");
    for (int nodes : {14, 50, 200}) {
        auto runField = Section(nodes);
        auto textbookField = Section(nodes);
        auto factoredField = Section(nodes);
        PrepareSteps(*textbookField);
        PrepareSteps(*factoredField);
        Silence quiet;
        NullSurface surface;
        const double run = Best([&] { RunOnce(*runField, surface); }, 30);
        const double textbook = Best([&] { TextbookDays(*textbookField); }, 30);
        const double factored = Best([&] { FactoredDays(*factoredField); }, 30);
        std::printf("  N = %3d: run %.3f ms, textbook %.3f ms, factored %.3f ms; run / textbook %.2f (goal "
                    "<= 0.60: %s), factored / textbook %.2f\n",
                    nodes, run * 1e3, textbook * 1e3, factored * 1e3, run / textbook,
                    run / textbook <= 0.6 ? "met" : "NOT met", factored / textbook);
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
