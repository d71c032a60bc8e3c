// Speed of the thickness search: 50 thicknesses of the insulation of a wall, each checked for
// the four wall orientations under both indoor conditions (8 design-day runs a thickness, 400
// in all) with the winter, condensation and energy checks; and zelvin-cli size end to end for
// 50 thicknesses and the four orientations. Goal: the 400-run search well under a second.
// Fails on nothing.
#include "BenchSupport.h"

#include "document/CZelvinDoc.h"
#include "document/EnvelopeCheck.h"
#include "document/LayerThicknessSearch.h"
#include "document/ProcessState.h"
#include "platform/Messages.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kBin = ZELVIN_BIN_DIR "/";
const std::string kWall = ZELVIN_SOURCE_DIR "/tests/document/fixtures/aerated-wall.zld";

void BM_SearchFiftyThicknessesEightCases(benchmark::State& state) {
    zelvin::ScopedMessageRecorder quiet;
    zelvin::ProcessState process;
    process.SetDataDirectory(kBin);
    zelvin::CZelvinDoc doc(process);
    if (!doc.OnOpenDocument(kWall).ok) {
        state.SkipWithError("the wall does not open");
        return;
    }
    zelvin::EnvelopeCheck check;
    std::string error;
    if (!check.Load(kBin, "", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const zelvin::EnvelopeContext context{
        "北京", check.ZoneFor("北京", ""), zelvin::BuildingType::Residential, 6, std::nullopt, ""};
    zelvin::ThicknessSearchSettings settings;
    settings.stepMm = 5;
    settings.maxMm = 250;
    zelvin::ProjectConstruction wall;
    wall.kind = zelvin::ConstructionKind::Wall;
    wall.orientations = {0, 1, 2, 3};
    int steps = 0;
    for (auto _ : state) {
        for (int indoor : {0, 1}) {
            wall.indoorCondition = indoor;
            const zelvin::ThicknessSearch s = zelvin::SearchLayerThickness(doc, 2, settings, check, wall,
                                                                           context, zelvin::CheckSelection{});
            steps += static_cast<int>(s.steps.size());
            benchmark::DoNotOptimize(s.thicknessMm);
        }
    }
    state.counters["thicknesses"] = 50;
    state.counters["runs"] = benchmark::Counter(8.0 * 50, benchmark::Counter::kDefaults);
    state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchFiftyThicknessesEightCases)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliSizeFiftyThicknesses(benchmark::State& state) {
    for (auto _ : state) {
        const int code = zelvin::bench::RunQuietly(
            kBin + "zelvin-cli", {"size", kWall, "--layer-number", "3", "--city", "北京", "--storeys", "6",
                                  "--step", "5", "--max", "250", "--json"});
        if (code != 0) {
            state.SkipWithError("zelvin-cli size failed");
            return;
        }
    }
}
BENCHMARK(BM_CliSizeFiftyThicknesses)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
