// The data files the build puts beside the executables.
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/MaterialFiles.h"
#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zelvin {
namespace {

const std::string kBin = std::string(ZELVIN_BIN_DIR) + "/";

// Data rows of a csv of data/: no comments, no header.
std::vector<std::vector<std::string>> CsvRows(const char* name) {
    std::ifstream in(std::string(ZELVIN_SOURCE_DIR) + "/data/" + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, ','))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

class ShippedClimateDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        status = LoadClimateDatabase(kBin + "Solar.bin", *database);
        ASSERT_TRUE(status.ok()) << status.message;
        ASSERT_GT(database->cityCount, 0);
        ASSERT_EQ(database->cityName(0), "北京");
    }
    std::unique_ptr<ClimateDatabase> database = std::make_unique<ClimateDatabase>();
    DataFileStatus status;
};

TEST_F(ShippedClimateDatabase, HoldsEveryCityOfTheTableInItsOrder) {
    auto rows = CsvRows("cities.csv");
    ASSERT_EQ(database->cityCount, static_cast<int>(rows.size()));
    for (int i = 0; i < database->cityCount; ++i)
        EXPECT_EQ(database->cityName(i), rows[static_cast<std::size_t>(i)][0]) << i;
}

TEST_F(ShippedClimateDatabase, BeijingAirTemperatureFollowsTheDesignDay) {
    EXPECT_NEAR(database->airTemperatureAt(0, 14), 33.5f, 0.01f);
    EXPECT_NEAR(database->airTemperatureAt(0, 5), 26.1f, 0.05f);
    for (int h = 0; h < 24; ++h)
        EXPECT_LE(database->airTemperatureAt(0, h), database->airTemperatureAt(0, 14)) << h;
    EXPECT_NEAR(database->halfRange(0), (33.5f - 26.075f) * 0.5f, 0.01f);
}

TEST_F(ShippedClimateDatabase, BeijingRadiationMatchesTheCheckValues) {
    // Hours 5..12, W/m2, by SunDirection.
    const std::array<std::array<float, 8>, 5> expected = {{
        {74, 423, 602, 656, 615, 503, 338, 144}, // east
        {11, 40, 68, 115, 232, 330, 394, 416},   // south
        {},                                      // west: mirror of east, below
        {41, 150, 134, 93, 114, 130, 141, 144},  // north
        {21, 143, 315, 492, 652, 778, 858, 886}, // horizontal
    }};
    for (int s : {0, 1, 3, 4})
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(database->radiationAt(0, s, 5 + i),
                        expected[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)], 1.0f)
                << "direction " << s << " hour " << 5 + i;
    // The afternoon mirrors the morning with east and west swapped; no sun at night.
    for (int k = 0; k <= 12; ++k) {
        EXPECT_NEAR(database->radiationAt(0, 2, 12 + k), database->radiationAt(0, 0, 12 - k), 0.01f) << k;
        EXPECT_NEAR(database->radiationAt(0, 4, 12 + k % 12), database->radiationAt(0, 4, 12 - k % 12), 0.01f)
            << k;
    }
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(database->radiationAt(0, s, 0), 0) << s;
        EXPECT_EQ(database->radiationAt(0, s, 23), 0) << s;
    }
}

TEST(ShippedMaterialLibrary, LoadsCleanlyWithEveryMaterialOfTheTable) {
    auto library = std::make_unique<MaterialLibrary>();
    DataFileStatus status = LoadMaterialLibrary(kBin + "Material.txt", *library);
    ASSERT_TRUE(status.ok()) << status.message;
    auto rows = CsvRows("materials.csv");
    ASSERT_EQ(library->totalMaterials, static_cast<int>(rows.size()));
    // Materials in csv order, groups as the csv groups them.
    int group = -1, inGroup = 0;
    for (std::size_t m = 0; m < rows.size(); ++m) {
        const auto& row = rows[m];
        if (group < 0 || row[0] != library->groups[static_cast<std::size_t>(group)].name) {
            if (group >= 0) {
                EXPECT_EQ(library->groups[static_cast<std::size_t>(group)].count, inGroup);
            }
            ++group;
            inGroup = 0;
            ASSERT_LT(group, library->groupCount);
            EXPECT_EQ(library->groups[static_cast<std::size_t>(group)].name, row[0]);
        }
        ++inGroup;
        const MaterialEntry& e = library->materials[m];
        EXPECT_EQ(e.name, row[1]);
        EXPECT_EQ(e.conductivity, std::stof(row[2])) << row[1];
        EXPECT_EQ(e.density, std::stof(row[3])) << row[1];
        EXPECT_EQ(e.specificHeat, std::stof(row[4])) << row[1];
    }
    EXPECT_EQ(group + 1, library->groupCount);
}

TEST(ShippedRecentList, LoadsCleanlyWithSevenMaterialsOfTheLibrary) {
    RecentMaterialTable recent{};
    DataFileStatus status = LoadRecentMaterials(kBin + "RecentM.txt", recent);
    ASSERT_TRUE(status.ok()) << status.message;
    auto library = std::make_unique<MaterialLibrary>();
    ASSERT_TRUE(LoadMaterialLibrary(kBin + "Material.txt", *library).ok());
    for (std::size_t k = 1; k <= 7; ++k) {
        bool found = false;
        for (int m = 0; m < library->totalMaterials; ++m) {
            const MaterialEntry& e = library->materials[static_cast<std::size_t>(m)];
            if (std::string(e.name) == recent[k].name) {
                found = true;
                EXPECT_EQ(e.conductivity, recent[k].conductivity) << k;
                EXPECT_EQ(e.density, recent[k].density) << k;
                EXPECT_EQ(e.specificHeat, recent[k].specificHeat) << k;
            }
        }
        EXPECT_TRUE(found) << GbkToUtf8(recent[k].name);
        EXPECT_GT(recent[k].storageCoefficient, 0) << k;
    }
    // The shipped file is exactly what the program itself writes.
    std::ifstream in(kBin + "RecentM.txt", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(FormatRecentMaterials(recent), bytes);
}

// The tool that makes Solar.bin also takes hourly tables (the way to use official data).
TEST(SolarBinTool, BuildsADatabaseFromAnHourlyTable) {
    namespace fs = std::filesystem;
    const fs::path out = fs::temp_directory_path() / ("zelvin-solar-" + std::to_string(::getpid()) + ".bin");
    const std::string tool = kBin + "zelvin-make-solar-bin";
    const std::string table = std::string(ZELVIN_TEST_DIR) + "/document/fixtures/solar-hourly.csv";
    ASSERT_EQ(std::system((tool + " --hourly '" + table + "' --output '" + out.string() + "'").c_str()), 0);

    auto database = std::make_unique<ClimateDatabase>();
    DataFileStatus status = LoadClimateDatabase(out.string(), *database);
    fs::remove(out);
    ASSERT_TRUE(status.ok()) << status.message;
    ASSERT_EQ(database->cityCount, 2);
    EXPECT_EQ(database->cityName(1), "测试乙");
    EXPECT_FLOAT_EQ(database->airTemperatureAt(1, 3), 31.5f);
    EXPECT_FLOAT_EQ(database->halfRange(0), 11.5f * 0.5f);
    // Rows in any order; the file keeps east, south, west, north, horizontal.
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(database->radiationAt(0, s, 7), static_cast<float>(100 * (s + 2) + 7)) << s;
    EXPECT_EQ(database->radiationAt(0, 4, 7), 7);

    // A table it cannot use gives an error and no file.
    const fs::path bad = fs::temp_directory_path() / ("zelvin-solar-" + std::to_string(::getpid()) + ".csv");
    std::ofstream(bad) << "name,series,h0\nX,air,1\n";
    EXPECT_NE(
        std::system(
            (tool + " --hourly '" + bad.string() + "' --output '" + out.string() + "' 2>/dev/null").c_str()),
        0);
    fs::remove(bad);
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
} // namespace zelvin
