// Time of the calculation sheet with long texts: `zelvin-cli report --pdf` as a whole process for
// the sample brick wall (北京, west, air-conditioned) against the same wall with every project field
// at its bound of 60 characters, and against that wall with its layers' names as long as the file
// holds (24 characters) and ten layers of such names. Reported as each time over the sample's;
// the texts are bounded, so the sheet's time must stay a small multiple of the sample's. Fails on
// nothing.
#include "BenchSupport.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace zelvin::bench;

namespace {

// `count` characters of `unit` repeated, cut at a character (every character of `unit` is a
// Chinese one, three bytes in UTF-8).
std::string Characters(const std::string& unit, int count) {
    std::string text;
    while (static_cast<int>(text.size()) < count * 3)
        text += unit;
    return text.substr(0, static_cast<std::size_t>(count) * 3);
}

struct Layer {
    std::string name;
    const char* figures; // thickness, divisions, λ, ρ, c
};

// The brick sample's layers (data/samples/brick-wall.zld).
const Layer kSample[] = {{"石灰石膏砂浆", "20,4,0.76,1500,1.05"},
                         {"重砂浆粘土砖砌体", "240,48,0.81,1800,1.05"},
                         {"水泥砂浆", "20,4,0.93,1800,1.05"}};

// A layer name as long as the file's name field holds: 24 characters, 48 bytes in GBK.
std::string LongName(const std::string& name) {
    return Characters(name + "外墙保温构造层", 24);
}

} // namespace

int main() {
    const std::string cli = std::string(ZELVIN_BIN_DIR) + "/zelvin-cli";
    const std::string folder =
        (std::filesystem::temp_directory_path() / "zelvin-bench-sheet-fields").string();
    std::filesystem::create_directories(folder);
    const std::string pdf = folder + "/sheet.pdf";

    auto make = [&](const std::string& file, const std::vector<Layer>& layers) {
        std::vector<std::string> args{"new", folder + "/" + file};
        for (const Layer& l : layers) {
            args.push_back("--layer");
            args.push_back(l.name + "," + l.figures);
        }
        return RunQuietly(cli, args) == 0 ? args[1] : std::string();
    };
    std::vector<Layer> sample(std::begin(kSample), std::end(kSample)), longNames, tenLayers;
    for (const Layer& l : sample)
        longNames.push_back({LongName(l.name), l.figures});
    const std::string ordinals = "一二三四五六七八九十";
    for (int i = 0; i < 10; ++i)
        tenLayers.push_back({LongName(ordinals.substr(static_cast<std::size_t>(i) * 3, 3) + "层"),
                             i % 2 ? "50,10,0.04,30,1.38" : "20,4,0.93,1800,1.05"});
    const std::string sampleFile = std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld";
    const std::string longNamesFile = make("long-names.zld", longNames);
    const std::string tenLayersFile = make("ten-layers.zld", tenLayers);
    if (longNamesFile.empty() || tenLayersFile.empty()) {
        std::printf("sheet with long fields: not measured (zelvin-cli new failed)\n");
        return 0;
    }

    std::vector<std::string> fields;
    const char* options[] = {"--project-name", "--site",     "--component", "--organisation", "--designer",
                             "--checker",      "--reviewer", "--approver",  "--date"};
    for (const char* option : options) {
        fields.push_back(option);
        fields.push_back(Characters("某某市高新区第三期住宅楼工程", 60));
    }
    auto report = [&](const std::string& document, bool longFields) {
        std::vector<std::string> args{"report", document,   "--city", "北京",  "--orientation",
                                      "west",   "--indoor", "ac",     "--pdf", pdf};
        if (longFields)
            args.insert(args.end(), fields.begin(), fields.end());
        return args;
    };
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases{
        {"brick sample", report(sampleFile, false)},
        {"sample, fields of 60 characters", report(sampleFile, true)},
        {"and layer names of 24 characters", report(longNamesFile, true)},
        {"ten such layers", report(tenLayersFile, true)},
    };
    for (const Case& c : cases)
        if (RunQuietly(cli, c.args) != 0) {
            std::printf("sheet with long fields: not measured (the report of '%s' failed)\n", c.name);
            return 0;
        }

    constexpr int kRounds = 7;
    std::vector<std::function<void()>> tasks;
    for (const Case& c : cases)
        tasks.push_back([&cli, &c] { RunQuietly(cli, c.args); });
    const std::vector<double> seconds = AlternatingMedians(tasks, kRounds);
    std::printf("zelvin-cli report --pdf with long texts (median of %d alternating runs):\n", kRounds);
    for (std::size_t i = 0; i < cases.size(); ++i)
        std::printf("  %-34s %7.3f s  %5.2f x the sample\n", cases[i].name, seconds[i],
                    seconds[i] / seconds[0]);
    std::filesystem::remove_all(folder);
    return 0;
}
