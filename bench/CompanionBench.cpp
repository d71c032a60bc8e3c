// The companion file's writer and reader on large inputs: both are linear in the size of the
// text (a 2 MB array of numbers; a hundred arrays nested as deep as the reader takes).
#include "document/io/CompanionFile.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

nlohmann::json LargeArray(std::size_t bytes) {
    nlohmann::json values = nlohmann::json::array();
    for (std::size_t i = 0; values.size() * 21 < bytes; ++i)
        values.push_back(1.0 / static_cast<double>(i + 3));
    return {{"fromANewerVersion", std::move(values)}};
}

nlohmann::json DeepArrays(int depth, int count) {
    nlohmann::json all = nlohmann::json::array();
    for (int k = 0; k < count; ++k) {
        nlohmann::json deep = nlohmann::json::array({k});
        for (int d = 1; d < depth; ++d)
            deep = nlohmann::json::array({std::move(deep)});
        all.push_back(std::move(deep));
    }
    return {{"deep", std::move(all)}};
}

void BM_SerializeLargeArray(benchmark::State& state) {
    const nlohmann::json data = LargeArray(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(zelvin::CompanionFile::Serialize(data));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SerializeLargeArray)->Arg(1 << 18)->Arg(1 << 21)->Unit(benchmark::kMillisecond);

void BM_SerializeAndParseDeepArrays(benchmark::State& state) {
    const nlohmann::json data = DeepArrays(60, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string text = zelvin::CompanionFile::Serialize(data);
        benchmark::DoNotOptimize(zelvin::CompanionFile::Parse(text, "bench.zelvin.json"));
    }
}
BENCHMARK(BM_SerializeAndParseDeepArrays)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
