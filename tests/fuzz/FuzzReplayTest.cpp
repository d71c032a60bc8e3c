// Every seed and every saved failure of the fuzz harnesses, fed through the same checks in
// the normal build, so a fixed fault stays fixed. The shipped data files and sample
// documents go through them too.
#include "FuzzTargets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace zelvin::fuzz {
namespace {

// The path is kept in place of the bytes, so the file is read when its test runs and a failure can
// name it.
struct ReplayCase {
    std::string harness;
    std::string path;
    FuzzFunction run;
};

void AddFolder(std::vector<ReplayCase>& cases, const FuzzTarget& target,
               const std::filesystem::path& folder) {
    // A target without such a folder adds no cases; that is no error, since a harness may have no
    // saved failures.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return;
    std::vector<std::string> files;
    // Names that begin with a dot are left out, as they are housekeeping files and not inputs.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            files.push_back(entry.path().string());
    // The directory gives its entries in no fixed order; sorting keeps the case numbers, and with
    // them the test names, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        cases.push_back({target.name, file, target.run});
}

// Targets can share a folder: the files under "zld" become cases for the plain reader and again
// for the session harness.
std::vector<ReplayCase> AllCases() {
    std::vector<ReplayCase> cases;
    const std::filesystem::path fuzz = std::filesystem::path(ZELVIN_TEST_DIR) / "fuzz";
    for (const FuzzTarget& target : AllFuzzTargets()) {
        AddFolder(cases, target, fuzz / "corpus" / target.folder);
        AddFolder(cases, target, fuzz / "regressions" / target.folder);
    }
    // What the program ships: the sample documents and the data files beside the programs.
    for (const FuzzTarget& target : AllFuzzTargets()) {
        const std::string name = target.folder;
        if (name == "zld")
            AddFolder(cases, target, std::filesystem::path(ZELVIN_SOURCE_DIR) / "data" / "samples");
        // Chosen by folder and not by harness name, so Solar.bin also goes to the session harness.
        const char* shipped = name == "solar"      ? "Solar.bin"
                              : name == "material" ? "Material.txt"
                              : name == "recent"   ? "RecentM.txt"
                                                   : nullptr;
        // Added without looking whether the file exists, so an absent data file fails its test
        // where an absent folder passes silently.
        if (shipped)
            cases.push_back({target.name, std::string(ZELVIN_BIN_DIR) + "/" + shipped, target.run});
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<ReplayCase>& info) {
    const std::filesystem::path path(info.param.path);
    // The index at the end keeps names apart that become equal below, such as "a.b" and "a-b".
    std::string name = info.param.harness + "_" + path.parent_path().filename().string() + "_" +
                       path.filename().string() + "_" + std::to_string(info.index);
    // The cast matters for file names outside ASCII: isalnum is undefined for a negative char.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class FuzzReplay : public ::testing::TestWithParam<ReplayCase> {};

// An empty result means that the checks held; otherwise it is the sentence naming the broken one.
TEST_P(FuzzReplay, InputPassesEveryCheckOfItsHarness) {
    std::ifstream in(GetParam().path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << GetParam().path;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
        << GetParam().path;
}

// The folders are listed when the tests are registered, so a newly saved input becomes a test
// without a rebuild.
INSTANTIATE_TEST_SUITE_P(Inputs, FuzzReplay, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace
} // namespace zelvin::fuzz
