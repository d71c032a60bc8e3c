// Speed and memory of the calculation sheet: `zelvin-cli report --pdf` as a whole process for
// the sample brick wall (北京, west, air-conditioned) and for walls of 10, 50 and 100 layers.
// Goals: the sample <= 0.15 x the time before the sheet was built as one edit of its text
// document; 100 layers <= 3 x the sample; peak memory <= 45 MB. Fails on nothing.
// With ZELVIN_BENCH_BEFORE=DIR (the bin folder of an older build) its zelvin-cli is timed too
// and is the "before"; without it the before is the time recorded on the reference machine.
#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

using namespace zelvin::bench;

namespace {

// The sample's sheet before it was built in one edit, on the reference machine (median).
constexpr double kRecordedBeforeSeconds = 0.80;

struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

// One run of a program, its output thrown away: elapsed time and peak resident memory.
Run Measure(const std::string& program, const std::vector<std::string>& args) {
    Run run;
    run.seconds = Seconds([&] {
        const std::vector<pid_t> pids = SpawnQuietly(program, args, 1);
        if (pids.empty())
            return;
        int status = 0;
        rusage usage{};
        if (wait4(pids[0], &status, 0, &usage) == pids[0]) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
        }
    });
    return run;
}

struct Figures {
    double seconds = 0;       // median
    double peakMegabytes = 0; // largest
    bool ok = true;
};

Figures Median(const std::string& program, const std::vector<std::string>& args, int rounds) {
    std::vector<double> times;
    Figures f;
    for (int r = 0; r < rounds; ++r) {
        const Run run = Measure(program, args);
        f.ok = f.ok && run.ok;
        times.push_back(run.seconds);
        f.peakMegabytes = std::max(f.peakMegabytes, run.peakMegabytes);
    }
    std::sort(times.begin(), times.end());
    f.seconds = times[times.size() / 2];
    return f;
}

} // namespace

int main() {
    const std::string bin = ZELVIN_BIN_DIR;
    const std::string cli = bin + "/zelvin-cli";
    const std::string folder = (std::filesystem::temp_directory_path() / "zelvin-bench-sheet").string();
    std::filesystem::create_directories(folder);
    const std::string pdf = folder + "/sheet.pdf";

    struct Case {
        std::string name, document;
    };
    std::vector<Case> cases{{"brick sample", ZELVIN_SOURCE_DIR "/data/samples/brick-wall.zld"}};
    for (int layers : {10, 50, 100}) {
        std::vector<std::string> args{"new", folder + "/layers" + std::to_string(layers) + ".zld"};
        for (int i = 0; i < layers; ++i) {
            args.push_back("--layer");
            args.push_back("layer" + std::to_string(i + 1) + ",10,2,0.8,1800,1.05");
        }
        if (RunQuietly(cli, args) != 0) {
            std::printf("sheet: not measured (zelvin-cli new failed for %d layers)\n", layers);
            return 0;
        }
        cases.push_back({std::to_string(layers) + " layers", args[1]});
    }
    auto reportArgs = [&](const std::string& document) {
        return std::vector<std::string>{"report", document,   "--city", "北京",  "--orientation",
                                        "west",   "--indoor", "ac",     "--pdf", pdf};
    };

    constexpr int kRounds = 7;
    std::printf("zelvin-cli report --pdf (median of %d runs; peak resident memory, largest):\n", kRounds);
    std::vector<Figures> figures;
    double peak = 0;
    for (const Case& c : cases) {
        const Figures f = Median(cli, reportArgs(c.document), kRounds);
        figures.push_back(f);
        peak = std::max(peak, f.peakMegabytes);
        std::printf("  %-14s %7.3f s  %6.1f MB%s\n", c.name.c_str(), f.seconds, f.peakMegabytes,
                    f.ok ? "" : "  (the command failed)");
    }

    double before = kRecordedBeforeSeconds;
    const char* beforeDir = std::getenv("ZELVIN_BENCH_BEFORE");
    if (beforeDir) {
        before =
            Median(std::string(beforeDir) + "/zelvin-cli", reportArgs(cases[0].document), kRounds).seconds;
        std::printf("  brick sample, %s: %.3f s\n", beforeDir, before);
    }
    std::printf("  goal: sample / before = %.3f / %.3f s (%s) = %.2f, target <= 0.15\n", figures[0].seconds,
                before, beforeDir ? "older build" : "recorded on the reference machine",
                figures[0].seconds / before);
    std::printf("  goal: 100 layers / sample = %.2f, target <= 3.00\n",
                figures[3].seconds / figures[0].seconds);
    std::printf("  goal: peak memory = %.1f MB, target <= 45.0\n", peak);
    std::filesystem::remove_all(folder);
    return 0;
}
