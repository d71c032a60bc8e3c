#include "document/io/ClimateDatabaseReader.h"

#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>

namespace zelvin {
namespace {

void AppendFloat(std::string& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xFF); // little-endian, as in the file
}

// One city record: the name and its 0, 24 temperatures, then radiation value
// 1000 * (direction + 1) + hour, so that every value tells where it came from.
std::string Record(const std::string& name, const std::array<float, 24>& temperatures) {
    std::string out = name;
    out += '\0';
    for (float t : temperatures)
        AppendFloat(out, t);
    for (int s = 0; s < 5; ++s)
        for (int h = 0; h < 24; ++h)
            AppendFloat(out, static_cast<float>(1000 * (s + 1) + h));
    return out;
}

std::array<float, 24> Constant(float t) {
    std::array<float, 24> a;
    a.fill(t);
    return a;
}

const std::string kEnd = std::string("END") + '\0';

std::unique_ptr<ClimateDatabase> Read(const std::string& bytes, DataFileStatus& status) {
    auto database = std::make_unique<ClimateDatabase>();
    std::istringstream in(bytes);
    status = ReadClimateDatabase(in, *database);
    return database;
}

TEST(ClimateDatabaseReader, OnlyTheEndRecordGivesNoCities) {
    DataFileStatus status;
    auto database = Read(kEnd, status);
    EXPECT_TRUE(status.ok()) << status.message;
    EXPECT_EQ(database->cityCount, 0);
    EXPECT_EQ(database->city(0), nullptr);
    EXPECT_TRUE(database->cityName(0).empty());
}

TEST(ClimateDatabaseReader, KeepsFileOrderAndEverySeriesByDirection) {
    std::array<float, 24> day{};
    for (int h = 0; h < 24; ++h)
        day[static_cast<std::size_t>(h)] = 20.0f + static_cast<float>(h) * 0.25f;
    std::string name30(30, 'x');
    std::string bytes =
        Record(Utf8ToGbk("北京"), day) + Record(name30, Constant(25)) + kEnd + "trailing bytes";
    DataFileStatus status;
    auto database = Read(bytes, status);
    EXPECT_TRUE(status.ok()) << status.message;
    ASSERT_EQ(database->cityCount, 2);
    EXPECT_EQ(database->cityName(0), "北京");
    EXPECT_EQ(database->cityName(1), name30);
    EXPECT_FLOAT_EQ(database->airTemperatureAt(0, 23), 25.75f);
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(database->radiationAt(1, s, 7), static_cast<float>(1000 * (s + 1) + 7)) << s;
    EXPECT_EQ(database->radiationAt(1, 5, 7), 0);
    EXPECT_EQ(database->airTemperatureAt(2, 0), 0);
}

struct TemperatureCase {
    const char* label;
    std::array<float, 24> temperatures;
    float dailyMean;
    float halfRange;
};

std::array<float, 24> TwentyToThirty() {
    // 20 at 00:00 rising to 30 at 14:00, then falling back, never outside 20..30.
    std::array<float, 24> a{};
    for (int h = 0; h < 24; ++h)
        a[static_cast<std::size_t>(h)] = h <= 14 ? 20.0f + 10.0f * static_cast<float>(h) / 14.0f
                                                 : 30.0f - 10.0f * static_cast<float>(h - 14) / 10.0f;
    return a;
}

float MeanOf(const std::array<float, 24>& a) {
    float sum = 0;
    for (float t : a)
        sum += t;
    return sum * 0.041666668f;
}

class ClimateTemperatures : public ::testing::TestWithParam<TemperatureCase> {};

TEST_P(ClimateTemperatures, DeriveMeanAndHalfRange) {
    const TemperatureCase& c = GetParam();
    DataFileStatus status;
    auto database = Read(Record("City", c.temperatures) + kEnd, status);
    ASSERT_EQ(database->cityCount, 1);
    EXPECT_FLOAT_EQ(database->dailyMean(0), c.dailyMean);
    EXPECT_FLOAT_EQ(database->halfRange(0), c.halfRange);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClimateTemperatures,
                         ::testing::Values(TemperatureCase{"Constant", Constant(27.3f), 27.3f, 0},
                                           TemperatureCase{"ConstantBelowZero", Constant(-12.5f), -12.5f, 0},
                                           TemperatureCase{"TwentyToThirty", TwentyToThirty(),
                                                           MeanOf(TwentyToThirty()), 5},
                                           // The running extremes start at -100 and +100.
                                           TemperatureCase{"AllAboveHundred", Constant(120), 120, 10},
                                           TemperatureCase{"AllBelowMinusHundred", Constant(-130), -130, 15}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ClimateDatabaseReader, NameLongerThanThirtyBytesIsCut) {
    std::string name31(31, 'y');
    std::string chinese = Utf8ToGbk("一二三四五六七八九十一二三四五六"); // 32 bytes
    DataFileStatus status;
    auto database = Read(Record(name31, Constant(20)) + Record(chinese, Constant(21)) + kEnd, status);
    ASSERT_EQ(database->cityCount, 2);
    EXPECT_EQ(database->cityName(0), std::string(30, 'y'));
    EXPECT_EQ(database->cityName(1), "一二三四五六七八九十一二三四五") << "cut in GBK, held as UTF-8";
    EXPECT_FLOAT_EQ(database->dailyMean(1), 21);
    EXPECT_TRUE(status.damaged());
    EXPECT_NE(status.message.find("2 个城市名长于 30 字节"), std::string::npos) << status.message;
}

TEST(ClimateDatabaseReader, NameBeginningWithEndEndsTheList) {
    DataFileStatus status;
    auto database = Read(
        Record("A", Constant(20)) + Record("ENDE", Constant(21)) + Record("B", Constant(22)) + kEnd, status);
    EXPECT_TRUE(status.ok()) << status.message;
    EXPECT_EQ(database->cityCount, 1);
    EXPECT_EQ(database->cityName(0), "A");
    EXPECT_EQ(database->city(1), nullptr);
}

struct DamageCase {
    const char* label;
    std::string bytes;
};

class ClimateDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ClimateDamage, KeepsTheCompleteCitiesAndSaysOnce) {
    DataFileStatus status;
    auto database = Read(GetParam().bytes, status);
    EXPECT_TRUE(status.damaged());
    EXPECT_EQ(status.message.find("气象数据文件 <Solar.bin> 已损坏:"), 0u) << status.message;
    EXPECT_EQ(std::count(status.message.begin(), status.message.end(), '\n'), 1) << status.message;
    ASSERT_EQ(database->cityCount, 2);
    EXPECT_EQ(database->cityName(1), "B");
    EXPECT_FLOAT_EQ(database->dailyMean(1), 22);
    EXPECT_EQ(database->cities.size(), 2u); // nothing of the damaged record is kept
}

const std::string kTwoCities = Record("A", Constant(21)) + Record("B", Constant(22));

std::string WithNotANumber() {
    std::string c = Record("C", Constant(23));
    std::string nan;
    AppendFloat(nan, std::numeric_limits<float>::quiet_NaN());
    c.replace(2 + 4 * 30, 4, nan);
    return kTwoCities + c + kEnd;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClimateDamage,
    ::testing::Values(DamageCase{"NoEndRecord", kTwoCities},
                      DamageCase{"CutRecord", kTwoCities + Record("C", Constant(23)).substr(0, 300)},
                      DamageCase{"CutName", kTwoCities + "EN"},
                      DamageCase{"NameWithoutValues", kTwoCities + std::string("C") + '\0'},
                      DamageCase{"NotANumber", WithNotANumber()},
                      // Finite temperatures whose sum overflows: the mean would be infinite.
                      DamageCase{"MeanOverflows", kTwoCities + Record("C", Constant(3e38f)) + kEnd}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ClimateDatabaseReader, KeepsAThousandCitiesAndSaysThereWereMore) {
    std::string bytes;
    for (int i = 0; i < 1001; ++i)
        bytes += Record(std::string(1, 'C').append(std::to_string(i)), Constant(static_cast<float>(i % 50)));
    bytes += kEnd;
    DataFileStatus status;
    auto database = Read(bytes, status);
    EXPECT_EQ(database->cityCount, 1000);
    EXPECT_EQ(database->cityName(999), "C999");
    EXPECT_TRUE(status.damaged());
    EXPECT_NE(status.message.find("城市多于 1000 个"), std::string::npos) << status.message;

    // Exactly a thousand is a complete database.
    bytes.clear();
    for (int i = 0; i < 1000; ++i)
        bytes += Record(std::string(1, 'C').append(std::to_string(i)), Constant(20));
    database = Read(bytes + kEnd, status);
    EXPECT_TRUE(status.ok()) << status.message;
    EXPECT_EQ(database->cityCount, 1000);
}

TEST(ClimateDatabaseReader, MissingFileGivesTheTwoLineMessage) {
    auto database = std::make_unique<ClimateDatabase>();
    database->cityCount = 3;
    std::string path =
        (std::filesystem::temp_directory_path() / "zelvin-no-such-folder" / "Solar.bin").string();
    DataFileStatus status = LoadClimateDatabase(path, *database);
    EXPECT_TRUE(status.missing());
    EXPECT_EQ(status.message, "当前目录下找不到文件 <Solar.bin> 程序将中止!\n"
                              "下次运行之前请将 Solar.bin 拷贝到 Zelvin.exe 所在目录下");
    EXPECT_EQ(database->cityCount, 3);
}

} // namespace
} // namespace zelvin

namespace zelvin {
namespace {

TEST(ClimateDatabaseSource, TheRecordAfterTheEndNamesTheSource) {
    const std::string source = Utf8ToGbk("某省气象局 逐时设计数据");
    struct Case {
        const char* label;
        std::string trailer;
        std::string expectedSource; // UTF-8
    };
    const Case cases[] = {
        {"source record", std::string("SOURCE") + '\0' + source + '\0', "某省气象局 逐时设计数据"},
        {"no record (older files)", "", ""},
        {"other bytes after the end", std::string("garbage"), ""},
        {"a cut source record", std::string("SOURCE") + '\0' + source, ""},
        {"a source longer than 400 bytes", std::string("SOURCE") + '\0' + std::string(401, 'x') + '\0', ""},
    };
    for (const Case& c : cases) {
        DataFileStatus status;
        auto database = Read(Record("A", Constant(20)) + kEnd + c.trailer, status);
        EXPECT_TRUE(status.ok()) << c.label << ": " << status.message;
        EXPECT_EQ(database->cityCount, 1) << c.label;
        EXPECT_EQ(database->source, c.expectedSource) << c.label;
    }
    DataFileStatus status;
    auto named = Read(Record("A", Constant(20)) + kEnd + "SOURCE" + '\0' + source + '\0', status);
    EXPECT_EQ(ClimateSourceLine(*named), "气象数据：某省气象局 逐时设计数据");
    auto unnamed = Read(Record("A", Constant(20)) + kEnd, status);
    EXPECT_EQ(ClimateSourceLine(*unnamed), "气象数据：Solar.bin 未注明数据来源");
}

// A name without its byte 0 is not read to the end of the file: the reader stops at once and
// keeps the cities before it.
TEST(ClimateDatabaseReader, ANameWithoutItsTerminatorIsNotReadWithoutBound) {
    DataFileStatus status;
    const auto database = Read(Record("北京", Constant(30)) + std::string(4 << 20, 'A'), status);
    EXPECT_TRUE(status.damaged());
    EXPECT_NE(status.message.find("第 2 个城市名在 255 字节内没有结束, 只读入了前 1 个完整的城市"),
              std::string::npos)
        << status.message;
    EXPECT_EQ(database->cityCount, 1);
    // A long name that does end is cut to its field as before.
    const auto longName = Read(Record(std::string(200, 'x'), Constant(30)) + kEnd, status);
    EXPECT_EQ(longName->cityCount, 1);
    EXPECT_EQ(longName->cities[0].name, std::string(30, 'x'));
}

} // namespace
} // namespace zelvin
