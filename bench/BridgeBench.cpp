// The bridge solver on the 1 m x 3 m slab-edge detail refined to about 10^6 cells: the whole
// refinement (every grid from the coarsest, assembly, factorisation, solves and results) against
// one factorisation and solve of the finest grid's matrix by the direct solver, the limit for
// this problem size. Goal: the refinement within 2 s. Printed: the ratio, and the three solvers
// on one grid of a quarter of a million cells (why the direct one is used).
#include "bridge/BridgeResult.h"
#include "bridge/BridgeSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace zelvin {
namespace {

BridgeModel SlabEdgeDetail() {
    BridgeModel m;
    m.materials = {{"钢筋混凝土", 1.74}, {"模塑聚苯板EPS", 0.041}, {"水泥砂浆", 0.93}};
    m.solids = {
        {1, {0, 0, 80, 3000}}, {0, {80, 0, 200, 3000}}, {2, {280, 0, 20, 3000}}, {0, {280, 1400, 720, 200}}};
    m.environments = {{"室内", 20, 0.11, {}, {300, 1600, 700, 1400}},
                      {"室外", -10, 0.04, {}, {-1000, 0, 1000, 3000}},
                      {"室内", 20, 0.11, {}, {300, 0, 700, 1400}}};
    m.flanking = {{"室内", "室外", 0.4455, 2800}};
    m.tolerance = 1e-6; // never met: the refinement goes on to the grid limit
    return m;
}

constexpr std::int64_t kFinestCells = 1'500'000;

BridgeOptions Refinement() {
    BridgeOptions o;
    o.maxCells = kFinestCells;
    return o;
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BridgeSlabEdgeRefined(benchmark::State& state) {
    const BridgeModel m = SlabEdgeDetail();
    std::int64_t cells = 0;
    for (auto _ : state) {
        const BridgeResult r = CalculateBridge(m, Refinement());
        cells = r.cells;
        benchmark::DoNotOptimize(r.l2d);
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_BridgeSlabEdgeRefined)->Unit(benchmark::kMillisecond)->Iterations(3);

// One factorisation and solve of the finest grid's matrix.
void BM_BridgeFinestFactorisation(benchmark::State& state) {
    const BridgeModel m = SlabEdgeDetail();
    const BridgeResult r = CalculateBridge(m, Refinement());
    BridgeField field;
    BridgeSystem system;
    std::string error;
    AssembleBridgeSystem(m, BuildBridgeGrid(m, r.levels.back().cellSize), field, system, error);
    for (auto _ : state) {
        std::vector<BridgeSystem::Vector> unit;
        benchmark::DoNotOptimize(SolveBridgeSystem(system, BridgeSolverKind::Direct, unit));
    }
    state.counters["unknowns"] = field.unknowns;
}
BENCHMARK(BM_BridgeFinestFactorisation)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BridgeSolverKinds(benchmark::State& state) {
    const BridgeModel m = SlabEdgeDetail();
    BridgeField field;
    BridgeSystem system;
    std::string error;
    AssembleBridgeSystem(m, BuildBridgeGrid(m, 3.2), field, system, error);
    const auto kind = static_cast<BridgeSolverKind>(state.range(0));
    for (auto _ : state) {
        std::vector<BridgeSystem::Vector> unit;
        benchmark::DoNotOptimize(SolveBridgeSystem(system, kind, unit));
    }
    state.counters["unknowns"] = field.unknowns;
    state.SetLabel(kind == BridgeSolverKind::Direct       ? "CHOLMOD supernodal"
                   : kind == BridgeSolverKind::Simplicial ? "Eigen SimplicialLDLT"
                                                          : "Eigen CG + incomplete Cholesky");
}
BENCHMARK(BM_BridgeSolverKinds)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// The ratio of the whole refinement to one factorisation and solve of its finest matrix.
void PrintRatio() {
    const BridgeModel m = SlabEdgeDetail();
    BridgeResult r;
    const double whole = Seconds([&] { r = CalculateBridge(m, Refinement()); });
    BridgeField field;
    BridgeSystem system;
    std::string error;
    AssembleBridgeSystem(m, BuildBridgeGrid(m, r.levels.back().cellSize), field, system, error);
    std::vector<BridgeSystem::Vector> unit;
    const double once = Seconds([&] { SolveBridgeSystem(system, BridgeSolverKind::Direct, unit); });
    std::printf("slab edge refined to %lld cells (%d unknowns) in %zu grids: %.3f s (goal 2 s); one "
                "factorisation and solve of the finest matrix: %.3f s; ratio %.2f\n",
                static_cast<long long>(r.cells), field.unknowns, r.levels.size(), whole, once, whole / once);
}

} // namespace
} // namespace zelvin

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zelvin::PrintRatio();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
