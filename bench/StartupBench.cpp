// Start-up of zelvin-cli: `run` on a 14-node wall as a whole process, against the start of a
// program that links libstdc++ alone plus the engine's own run of the same wall.
// Goal: zelvin-cli run <= 1.5 x (empty program + engine run).
// With ZELVIN_BENCH_BEFORE=DIR (the bin folder of an older build) its zelvin-cli is timed too.
#include "BenchSupport.h"

#include "document/CZelvinDoc.h"
#include "engine/TempField.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace zelvin;
using namespace zelvin::bench;

int main() {
    const std::string bin = ZELVIN_BIN_DIR;
    const std::string cli = bin + "/zelvin-cli";
    const std::string empty = bin + "/zelvin-bench-empty";
    const std::string folder = (std::filesystem::temp_directory_path() / "zelvin-bench-startup").string();
    std::filesystem::create_directories(folder);
    const std::string wall = folder + "/wall14.zld";
    // 2 + 12 divisions: 14 nodes across the section.
    if (RunQuietly(cli, {"new", wall, "--layer", "mortar,20,2,0.93,1800,1.05", "--layer",
                         "brick,240,12,0.81,1800,1.05"}) != 0) {
        std::printf("startup: not measured (zelvin-cli new failed)\n");
        return 0;
    }

    ScopedMessageRecorder quiet;
    ProcessState process;
    auto doc = std::make_unique<CZelvinDoc>(process);
    if (!doc->OnOpenDocument(wall)) {
        std::printf("startup: not measured (the wall cannot be read)\n");
        return 0;
    }
    TempField& field = doc->field();
    field.CloseDay();
    NullSurface surface;
    RunContext context;
    context.surface = &surface;
    context.conditions = StoredConditions(field);
    context.conditions->airConditionedRoom = true;

    std::vector<std::function<void()>> tasks{
        [&] { RunQuietly(empty, {}); },
        [&] {
            RunQuietly(cli, {"run", wall});
        },
        [&] {
            field.RunTemperatureCalculation(DesignSection::AsEntered(field.layerSet), context);
            quiet.clear();
        },
    };
    const char* before = std::getenv("ZELVIN_BENCH_BEFORE");
    const std::string beforeCli = before ? std::string(before) + "/zelvin-cli" : std::string();
    if (before)
        tasks.push_back([&] { RunQuietly(beforeCli, {"run", wall}); });
    const Medians m = AlternatingTimes(tasks, 200);
    const std::vector<double>& t = m.wall;
    const std::vector<double>& p = m.processor;

    std::printf("start-up of zelvin-cli run at 14 nodes (median of 200 alternating runs):\n");
    std::printf("  libstdc++-only program      %7.3f ms\n", t[0] * 1e3);
    std::printf("  engine run (in process)     %7.3f ms\n", t[2] * 1e3);
    std::printf("  zelvin-cli run              %7.3f ms\n", t[1] * 1e3);
    if (before)
        std::printf("  zelvin-cli run of %s %7.3f ms\n", before, t[3] * 1e3);
    std::printf("  goal: zelvin-cli run / (program start + engine run) = %.2f elapsed (%.2f processor), "
                "target <= 1.50\n",
                t[1] / (t[0] + t[2]), p[1] / (p[0] + p[2]));
    std::filesystem::remove_all(folder);
    return 0;
}
