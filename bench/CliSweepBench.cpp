// Speed of zelvin-cli sweep: every city, orientation and indoor condition for the sample brick
// wall (460 cases with the shipped database), at one job and at one job per core, against a
// temperature run of the engine on the same wall (checks and set-up included).
// Goals: one case inside a sweep <= 0.3 x one run; efficiency >= 0.85 at one job per core;
// the same table for every --jobs. Fails on nothing. With ZELVIN_BENCH_BEFORE=DIR (the bin
// folder of an older build) its zelvin-cli sweeps the same cases too.
#include "BenchSupport.h"

#include "document/CZelvinDoc.h"
#include "engine/TempField.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::string kProgram = ZELVIN_BIN_DIR "/zelvin-cli";
const std::string kWall = ZELVIN_SOURCE_DIR "/data/samples/brick-wall.zld";
constexpr int kOrientations = 5;
constexpr int kIndoorConditions = 2;

// Runs zelvin-cli with its output thrown away; the exit code, or -1.
int RunQuietly(const std::vector<std::string>& args) {
    return zelvin::bench::RunQuietly(kProgram, args);
}

int CityCount() {
    // The shipped database: count the rows of `zelvin-cli cities` by running it into a file.
    const std::string list = (std::filesystem::temp_directory_path() / "zelvin-bench-cities.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, list.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(kProgram.c_str()), const_cast<char*>("cities"), nullptr};
    pid_t pid = 0;
    int count = 0;
    if (posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (std::FILE* f = std::fopen(list.c_str(), "r")) {
            for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
                count += c == '\n';
            std::fclose(f);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::filesystem::remove(list);
    return count;
}

int Cores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void BM_Sweep(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    const int cases = CityCount() * kOrientations * kIndoorConditions;
    if (cases == 0) {
        state.SkipWithError("zelvin-cli or its data files are missing");
        return;
    }
    const std::string csv = (std::filesystem::temp_directory_path() / "zelvin-bench-sweep.csv").string();
    for (auto _ : state) {
        if (RunQuietly({"sweep", kWall, "--indoor", "both", "--jobs", std::to_string(jobs), "--csv", csv}) !=
            0) {
            state.SkipWithError("zelvin-cli sweep failed");
            break;
        }
    }
    std::filesystem::remove(csv);
    state.counters["cases"] = cases;
    state.counters["cases_per_second"] =
        benchmark::Counter(cases, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Sweep)->Arg(1)->Arg(Cores())->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The engine alone: one temperature run of the wall under its stored design day.
void BM_BareTemperatureRun(benchmark::State& state) {
    zelvin::ScopedMessageRecorder quiet;
    zelvin::ProcessState process;
    auto doc = std::make_unique<zelvin::CZelvinDoc>(process);
    if (!doc->OnOpenDocument(kWall)) {
        state.SkipWithError("the sample wall cannot be read");
        return;
    }
    zelvin::TempField& field = doc->field();
    field.CloseDay();
    zelvin::NullSurface surface;
    zelvin::RunContext context;
    context.surface = &surface;
    context.conditions = zelvin::StoredConditions(field);
    context.conditions->airConditionedRoom = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            field.RunTemperatureCalculation(zelvin::DesignSection::AsEntered(field.layerSet), context));
        quiet.clear();
    }
}
BENCHMARK(BM_BareTemperatureRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// Collects the times while the console shows them as usual.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.iterations > 0)
                seconds_[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    // Time per iteration of the first benchmark whose name starts with `prefix`.
    double seconds(const std::string& prefix) const {
        for (const auto& [name, s] : seconds_)
            if (name.compare(0, prefix.size(), prefix) == 0)
                return s;
        return 0.0;
    }

  private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const int cores = Cores();
    const int cases = CityCount() * kOrientations * kIndoorConditions;
    const double one = reporter.seconds("BM_Sweep/1/");
    const double all = reporter.seconds("BM_Sweep/" + std::to_string(cores) + "/");
    const double bare = reporter.seconds("BM_BareTemperatureRun");
    if (cases == 0 || one <= 0 || all <= 0) {
        std::printf("\nsweep summary: not measured (zelvin-cli or its data files are missing)\n");
        return 0;
    }
    const double speedUp = one / all;
    std::printf("\nsweep of %d cases (every city, orientation and indoor condition, sample brick wall):\n",
                cases);
    std::printf("  --jobs 1:  %8.1f cases/s\n", cases / one);
    std::printf("  --jobs %d: %8.1f cases/s\n", cores, cases / all);
    std::printf("  goal: efficiency at %d jobs %.2f (speed-up %.2f), target >= 0.85\n", cores,
                speedUp / cores, speedUp);
    // What does not divide among jobs: start-up, reading, the written table (a one-case sweep).
    const std::string single = (std::filesystem::temp_directory_path() / "zelvin-bench-one.csv").string();
    const double fixed = zelvin::bench::AlternatingMedians(
        {[&] {
            RunQuietly({"sweep", kWall, "--cities", "0", "--orientations", "east", "--csv", single});
        }},
        21)[0];
    std::filesystem::remove(single);
    if (fixed < all)
        std::printf(
            "  (a one-case sweep takes %.1f ms; without it the efficiency of the cases' part is %.2f)\n",
            fixed * 1e3, (one - fixed) / (all - fixed) / cores);
    // What the machine itself allows: one-job sweeps, one per core, side by side, against one
    // alone. Each copy does the whole work of one job, so the ratio is the most a core under
    // full load gives of an idle core's speed; no sweep's efficiency here can pass it. (The
    // copies may share one output file: each writes its own and renames it into place.)
    {
        const std::string side = (std::filesystem::temp_directory_path() / "zelvin-bench-side.csv").string();
        const std::vector<std::string> args{"sweep", kWall, "--indoor", "both", "--jobs", "1", "--csv", side};
        bool ran = true;
        const std::vector<double> t = zelvin::bench::AlternatingMedians(
            {[&] { ran = RunQuietly(args) == 0 && ran; },
             [&] { ran = zelvin::bench::RunTogetherQuietly(kProgram, args, cores) && ran; }},
            5);
        std::filesystem::remove(side);
        if (ran && t[1] > 0)
            std::printf(
                "  the machine: %d one-job sweeps side by side take %.1f ms, one alone %.1f ms: a core "
                "under full load gives %.2f of an idle one's speed, the most any efficiency here "
                "can be\n",
                cores, t[1] * 1e3, t[0] * 1e3, t[0] / t[1]);
    }
    // The same sweep ten times over (every city ten times): what is left of the fixed part.
    {
        std::string cities;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < CityCount(); ++c) {
                if (!cities.empty())
                    cities += ',';
                cities += std::to_string(c);
            }
        const std::string big = (std::filesystem::temp_directory_path() / "zelvin-bench-big.csv").string();
        auto sweep = [&](int jobs) {
            RunQuietly({"sweep", kWall, "--cities", cities, "--indoor", "both", "--jobs",
                        std::to_string(jobs), "--csv", big});
        };
        const std::vector<double> t =
            zelvin::bench::AlternatingMedians({[&] { sweep(1); }, [&] { sweep(cores); }}, 3);
        std::filesystem::remove(big);
        if (t[1] > 0)
            std::printf(
                "  %d cases (every city ten times): --jobs 1 %.0f ms, --jobs %d %.1f ms, efficiency %.2f\n",
                cases * 10, t[0] * 1e3, cores, t[1] * 1e3, t[0] / t[1] / cores);
    }
    if (bare > 0)
        std::printf("  goal: one case at one job %.3f ms / one run %.3f ms = %.2f, target <= 0.30\n",
                    one / cases * 1e3, bare * 1e3, one / cases / bare);

    // The same table for every number of jobs.
    const std::string dir = std::filesystem::temp_directory_path().string();
    std::string first;
    bool same = true;
    for (int jobs : {1, 2, 3, 7, cores}) {
        const std::string csv = dir + "/zelvin-bench-jobs.csv";
        RunQuietly({"sweep", kWall, "--indoor", "both", "--jobs", std::to_string(jobs), "--csv", csv});
        std::string text;
        if (std::FILE* f = std::fopen(csv.c_str(), "rb")) {
            char buffer[65536];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                text.append(buffer, n);
            std::fclose(f);
        }
        std::filesystem::remove(csv);
        if (first.empty())
            first = text;
        same = same && !text.empty() && text == first;
    }
    std::printf("  goal: the same table at --jobs 1, 2, 3, 7 and %d: %s, target yes\n", cores,
                same ? "yes" : "NO");

    if (const char* before = std::getenv("ZELVIN_BENCH_BEFORE")) {
        const std::string program = std::string(before) + "/zelvin-cli";
        const std::string csv = dir + "/zelvin-bench-before.csv";
        auto sweep = [&](int jobs) {
            zelvin::bench::RunQuietly(
                program, {"sweep", kWall, "--indoor", "both", "--jobs", std::to_string(jobs), "--csv", csv});
        };
        auto now = [&](int jobs) {
            RunQuietly({"sweep", kWall, "--indoor", "both", "--jobs", std::to_string(jobs), "--csv", csv});
        };
        const std::vector<double> t = zelvin::bench::AlternatingMedians(
            {[&] { sweep(1); }, [&] { sweep(cores); }, [&] { now(1); }, [&] { now(cores); }}, 5);
        std::filesystem::remove(csv);
        std::printf("  the same sweep, median of 5 alternating runs: %s --jobs 1 %.1f ms, --jobs %d %.1f ms "
                    "(efficiency %.2f); this build --jobs 1 %.1f ms, --jobs %d %.1f ms (efficiency %.2f)\n",
                    before, t[0] * 1e3, cores, t[1] * 1e3, t[0] / t[1] / cores, t[2] * 1e3, cores, t[3] * 1e3,
                    t[2] / t[3] / cores);
    }
    return 0;
}
