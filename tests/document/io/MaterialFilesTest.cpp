#include "document/io/MaterialFiles.h"

#include "engine/StorageCoefficient.h"
#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zelvin {
namespace {

namespace fs = std::filesystem;

std::string G(std::string_view utf8) {
    return Utf8ToGbk(utf8);
}

// A folder of its own for one test, removed afterwards.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zelvin-material-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string file(const char* name) const { return (path / name).string(); }
};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DataFileStatus ReadLibrary(const std::string& text, MaterialLibrary& library) {
    std::istringstream in(text);
    return ReadMaterialLibrary(in, library);
}

// The counts describe exactly the entries filled, and nothing behind them holds anything.
void ExpectConsistent(const MaterialLibrary& library) {
    ASSERT_GE(library.groupCount, 0);
    ASSERT_LE(library.groupCount, MaterialLibrary::kMaxGroups);
    ASSERT_LE(library.totalMaterials, MaterialLibrary::kMaxMaterials);
    int sum = 0;
    for (int g = 0; g < library.groupCount; ++g)
        sum += library.groups[static_cast<std::size_t>(g)].count;
    EXPECT_EQ(sum, library.totalMaterials);
    for (int g = library.groupCount; g < MaterialLibrary::kMaxGroups; ++g)
        EXPECT_TRUE(library.groups[static_cast<std::size_t>(g)].name.empty());
    for (int m = library.totalMaterials; m < MaterialLibrary::kMaxMaterials; ++m) {
        const MaterialEntry& e = library.materials[static_cast<std::size_t>(m)];
        EXPECT_TRUE(e.name.empty() && e.conductivity == 0 && e.density == 0 && e.specificHeat == 0) << m;
    }
}

TEST(MaterialLibrary, ReadsGroupsAndNumbersMaterialsAcrossGroups) {
    // Free spacing, CRLF, an empty group directly followed by the next group, trailing text.
    std::string text = "3\r\n" + G("砂浆") + " 2\r\n" + G("水泥砂浆") + "\t0.93 1800 1.05\r\n" +
                       G("石灰砂浆") + " +0.81 1.6e3 1.05\r\n" + G("空组") + "\n0\n" + G("保温材料") +
                       "\n1\n" + G("聚苯乙烯") + " 0.042 30 1.38\nnot read 1 2 3\n";
    auto library = std::make_unique<MaterialLibrary>();
    DataFileStatus status = ReadLibrary(text, *library);
    EXPECT_TRUE(status.ok()) << status.message;
    EXPECT_TRUE(status.message.empty());
    ExpectConsistent(*library);
    ASSERT_EQ(library->groupCount, 3);
    EXPECT_EQ(library->totalMaterials, 3);
    EXPECT_EQ(library->groups[1].name, "空组");
    EXPECT_EQ(library->groups[1].count, 0);
    EXPECT_EQ(library->groups[2].name, "保温材料");
    EXPECT_EQ(library->materials[1].name, "石灰砂浆");
    EXPECT_FLOAT_EQ(library->materials[1].conductivity, 0.81f);
    EXPECT_FLOAT_EQ(library->materials[1].density, 1600);
    EXPECT_EQ(library->materials[2].name, "聚苯乙烯");
    EXPECT_FLOAT_EQ(library->materials[2].specificHeat, 1.38f);
}

TEST(MaterialLibrary, ReadingAgainReplacesThePreviousContents) {
    auto library = std::make_unique<MaterialLibrary>();
    ReadLibrary("2 a 2 m1 1 1 1 m2 1 1 1 b 1 m3 1 1 1", *library);
    ReadLibrary("1 c 1 m4 2 2 2", *library);
    ExpectConsistent(*library);
    EXPECT_EQ(library->groupCount, 1);
    EXPECT_TRUE(library->groups[1].name.empty());
    EXPECT_TRUE(library->materials[1].name.empty());
}

std::string Groups(int groups, int perGroup) {
    std::string text = std::to_string(groups) + "\n";
    for (int g = 0; g < groups; ++g) {
        text += std::string(1, 'g')
                    .append(std::to_string(g))
                    .append(" ")
                    .append(std::to_string(perGroup))
                    .append("\n");
        for (int m = 0; m < perGroup; ++m)
            text += std::string(1, 'm')
                        .append(std::to_string(g))
                        .append("_")
                        .append(std::to_string(m))
                        .append(" 1.5 1000 1.05\n");
    }
    return text;
}

struct LimitCase {
    const char* label;
    std::string text;
    int groupCount;
    int totalMaterials;
    const char* messagePart; // UTF-8
};

class MaterialLibraryLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MaterialLibraryLimits, KeepsWhatFitsAndSaysWhatWasCut) {
    const LimitCase& c = GetParam();
    auto library = std::make_unique<MaterialLibrary>();
    DataFileStatus status = ReadLibrary(c.text, *library);
    EXPECT_TRUE(status.damaged());
    EXPECT_EQ(status.message.find("材料库 <Material.txt>"), 0u) << status.message;
    EXPECT_NE(status.message.find(c.messagePart), std::string::npos) << status.message;
    EXPECT_EQ(library->groupCount, c.groupCount);
    EXPECT_EQ(library->totalMaterials, c.totalMaterials);
    ExpectConsistent(*library);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialLibraryLimits,
    ::testing::Values(LimitCase{"TooManyGroups", Groups(102, 1), 101, 101, "多于 101 个"},
                      LimitCase{"TooManyMaterials", Groups(3, 600), 2, 1001, "多于 1001 种"},
                      LimitCase{"EndsInsideAMaterial", "2 a 2 m1 1 2 3 m2 1 2", 1, 1, "文件提前结束"},
                      LimitCase{"EndsBeforeAGroup", "3 a 1 m1 1 2 3 b 0", 2, 1, "文件提前结束"},
                      LimitCase{"EmptyFile", "", 0, 0, "文件提前结束"},
                      LimitCase{"CountNotANumber", "2 a 1 m1 1 2 3 b x m2 1 2 3", 1, 1, "不是整数"},
                      LimitCase{"NumberNotANumber", "1 a 2 m1 1 abc 3 m2 1 2 3", 1, 2, "无法读出"}),
    [](const auto& info) { return std::string(info.param.label); });

// A row whose figures read but lie outside their bounds is left out and named with its group,
// its name and the bound; the rows around it are kept in their order.
TEST(MaterialLibrary, ARowOutsideTheBoundsIsLeftOutAndNamed) {
    struct Case {
        const char* row;
        const char* named;
    };
    const Case cases[] = {
        {"坏 1e9 1800 1.05", "导热系数 λ应在 0.001 ~ 500 W/(m·K) 之间（输入的是 1e+09）"},
        {"坏 0.0001 1800 1.05", "导热系数 λ应在 0.001 ~ 500"},
        {"坏 0.5 -3 1.05", "密度 ρ应在 0.1 ~ 25000 kg/m³ 之间（输入的是 -3）"},
        {"坏 0.5 1e30 1.05", "密度 ρ应在"},
        {"坏 0.5 1800 0", "比热容 c应在 0.01 ~ 20 kJ/(kg·K)"},
        {"坏 0.5 1800 25", "比热容 c应在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto library = std::make_unique<MaterialLibrary>();
        const DataFileStatus status = ReadLibrary(
            G("2 砂浆 3 前 0.93 1800 1.05 " + std::string(c.row) + " 后 0.81 1600 1.05 空 0"), *library);
        EXPECT_TRUE(status.damaged());
        EXPECT_NE(status.message.find("第 1 组 <砂浆> 的材料 <坏> 已略去: " + std::string(c.named)),
                  std::string::npos)
            << status.message;
        ExpectConsistent(*library);
        ASSERT_EQ(library->totalMaterials, 2);
        EXPECT_EQ(library->groups[0].count, 2);
        EXPECT_EQ(library->groupCount, 2);
        EXPECT_EQ(library->materials[1].name, "后");
    }
    // Figures at the ends of their bounds are materials.
    auto library = std::make_unique<MaterialLibrary>();
    EXPECT_TRUE(ReadLibrary("1 g 2 a 0.001 0.1 0.01 b 500 25000 20", *library).ok());
    EXPECT_EQ(library->totalMaterials, 2);
}

// Many such rows: the first ten are named, the rest counted.
TEST(MaterialLibrary, ManyRowsOutsideTheBoundsAreCounted) {
    std::string text = "1 g 13";
    for (int i = 0; i < 12; ++i)
        text += " m" + std::to_string(i) + " 1e9 1 1";
    text += " kept 1 1 1";
    auto library = std::make_unique<MaterialLibrary>();
    const DataFileStatus status = ReadLibrary(text, *library);
    EXPECT_NE(status.message.find("<m9> 已略去"), std::string::npos) << status.message;
    EXPECT_EQ(status.message.find("<m10>"), std::string::npos) << status.message;
    EXPECT_NE(status.message.find("另有 2 种材料的数值超出允许范围, 也已略去"), std::string::npos)
        << status.message;
    ASSERT_EQ(library->totalMaterials, 1);
    EXPECT_EQ(library->materials[0].name, "kept");
}

// A token of megabytes is kept to a bounded length: a name is cut to its field, a number that
// long is not one.
TEST(MaterialLibrary, AnOverLongTokenIsReadWithinBounds) {
    auto library = std::make_unique<MaterialLibrary>();
    const std::string huge(4 << 20, '7');
    DataFileStatus status = ReadLibrary("1 g 2 " + huge + " 1 2 3 m " + huge + " 2 3", *library);
    EXPECT_TRUE(status.damaged());
    ASSERT_EQ(library->totalMaterials, 2);
    EXPECT_EQ(library->materials[0].name, huge.substr(0, 31));
    EXPECT_EQ(library->materials[1].conductivity, 0.0f);
    EXPECT_NE(status.message.find("1 个数值无法读出"), std::string::npos) << status.message;
}

TEST(MaterialLibrary, CutsLongNamesAtACharacterBoundary) {
    std::string ascii(40, 'x');
    std::string chinese = G("一二三四五六七八九十一二三四五六"); // 32 bytes
    auto library = std::make_unique<MaterialLibrary>();
    DataFileStatus status = ReadLibrary("1 " + ascii + " 1 " + chinese + " 1 2 3", *library);
    EXPECT_TRUE(status.damaged());
    EXPECT_NE(status.message.find("2 个名称长于 31 字节"), std::string::npos) << status.message;
    EXPECT_EQ(library->groups[0].name, ascii.substr(0, 31));
    EXPECT_EQ(library->materials[0].name, "一二三四五六七八九十一二三四五") << "cut in GBK, held as UTF-8";
    EXPECT_FLOAT_EQ(library->materials[0].specificHeat, 3);
}

TEST(MaterialLibrary, MissingFileGivesTheTwoLineMessageAndChangesNothing) {
    TempFolder folder;
    auto library = std::make_unique<MaterialLibrary>();
    library->groupCount = 7;
    DataFileStatus status = LoadMaterialLibrary(folder.file("Material.txt"), *library);
    EXPECT_TRUE(status.missing());
    EXPECT_EQ(status.message, "当前目录下找不到文件 <Material.txt> 程序将中止!\n"
                              "下次运行之前请将 Material.txt 拷贝到 Zelvin.exe所在目录下");
    EXPECT_EQ(library->groupCount, 7);
}

RecentMaterialTable SampleRecent() {
    RecentMaterialTable recent{};
    const char* names[] = {"水泥砂浆",      "聚苯乙烯泡沫塑料", "重砂浆粘土砖砌体", "石灰砂浆",
                           "加气混凝土500", "钢筋混凝土",       "松木云杉横纹"};
    for (std::size_t k = 1; k <= 7; ++k) {
        recent[k].name = names[k - 1];
        recent[k].conductivity = 0.0421234f * static_cast<float>(k);
        recent[k].density = 1800.25f + static_cast<float>(k);
        recent[k].specificHeat = 1.05f;
    }
    return recent;
}

TEST(RecentMaterials, WrittenListReadsBackRoundedToSixDecimals) {
    TempFolder folder;
    const std::string path = folder.file("RecentM.txt");
    RecentMaterialTable written = SampleRecent();
    DataFileStatus status = WriteRecentMaterials(path, written);
    ASSERT_TRUE(status.ok()) << status.message;

    std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), G("水泥砂浆") + " 0.042123 1801.250000 1.050000 \n");
    EXPECT_TRUE(bytes.ends_with(" \nName Lamda Density SpecificHeat"));

    RecentMaterialTable read{};
    status = LoadRecentMaterials(path, read);
    ASSERT_TRUE(status.ok()) << status.message;
    for (std::size_t k = 1; k <= 7; ++k) {
        EXPECT_EQ(read[k].name, written[k].name);
        char six[64];
        std::snprintf(six, sizeof six, "%f", static_cast<double>(written[k].conductivity));
        EXPECT_EQ(read[k].conductivity, std::strtof(six, nullptr));
        EXPECT_EQ(read[k].density, written[k].density);
        EXPECT_FLOAT_EQ(read[k].specificHeat, 1.05f);
        EXPECT_EQ(read[k].storageCoefficient,
                  StorageCoefficientOf(read[k].conductivity, read[k].density, read[k].specificHeat));
    }
    // Writing what was read gives the same file again.
    EXPECT_EQ(FormatRecentMaterials(read), bytes);
}

TEST(RecentMaterials, NamesWithBlanksAndEmptyNamesStayOneToken) {
    RecentMaterialTable recent{};
    recent[1].name = "light concrete";
    recent[2].name = " a\tb ";
    std::string bytes = FormatRecentMaterials(recent);
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), "light_concrete 0.000000 0.000000 0.000000 \n");

    RecentMaterialTable read{};
    std::istringstream in(bytes);
    DataFileStatus status = ReadRecentMaterials(in, read);
    EXPECT_TRUE(status.ok()) << status.message;
    EXPECT_EQ(read[1].name, "light_concrete");
    EXPECT_EQ(read[2].name, "_a_b_");
    EXPECT_EQ(read[3].name, "_");
    EXPECT_EQ(read[7].name, "_");
}

TEST(RecentMaterials, FewerThanSevenRowsLeaveTheRestEmpty) {
    RecentMaterialTable recent = SampleRecent();
    std::istringstream in("a 1 2 3\nb 0.5 1000 1\nc 1 1 1\nd 1 2\n");
    DataFileStatus status = ReadRecentMaterials(in, recent);
    EXPECT_TRUE(status.damaged());
    EXPECT_NE(status.message.find("只有 3 行完整的材料"), std::string::npos) << status.message;
    EXPECT_EQ(recent[3].name, "c");
    EXPECT_FLOAT_EQ(recent[2].storageCoefficient, StorageCoefficientOf(0.5f, 1000, 1));
    for (std::size_t k = 4; k <= 7; ++k) {
        EXPECT_TRUE(recent[k].name.empty()) << k;
        EXPECT_EQ(recent[k].conductivity, 0) << k;
        EXPECT_EQ(recent[k].storageCoefficient, 0) << k;
    }
}

// A row whose figures lie outside their bounds or do not read is left out, its colour empty,
// and named; an empty row of zeros is not.
TEST(RecentMaterials, ARowOutsideTheBoundsIsLeftOutAndNamed) {
    RecentMaterialTable recent = SampleRecent();
    std::istringstream in("a 0.5 1000 1\n_ 0 0 0\nc 1 1e9 1\nd x 1000 1\ne 0.5 1000 50\nf 1 1 1\ng 1 1 1\n");
    int leftOut = -1;
    const DataFileStatus status = ReadRecentMaterials(in, recent, "RecentM.txt", &leftOut);
    EXPECT_TRUE(status.damaged());
    EXPECT_EQ(leftOut, 3);
    EXPECT_NE(
        status.message.find("第 3 行 <c> 已略去: 密度 ρ应在 0.1 ~ 25000 kg/m³ 之间（输入的是 1e+09）。"),
        std::string::npos)
        << status.message;
    EXPECT_NE(status.message.find("第 5 行 <e> 已略去: 比热容 c应在"), std::string::npos) << status.message;
    EXPECT_EQ(status.message.find("第 2 行"), std::string::npos) << status.message;
    EXPECT_NE(status.message.find("第 4 行 <d> 已略去: 数值无法读出"), std::string::npos) << status.message;
    for (std::size_t k : {3u, 4u, 5u}) {
        EXPECT_TRUE(recent[k].name.empty()) << k;
        EXPECT_EQ(recent[k].density, 0) << k;
    }
    EXPECT_EQ(recent[6].name, "f");

    // What the writer makes of the table reads back without a note.
    RecentMaterialTable back{};
    std::istringstream written(FormatRecentMaterials(recent));
    const DataFileStatus reread = ReadRecentMaterials(written, back);
    EXPECT_TRUE(reread.ok()) << reread.message;
}

TEST(RecentMaterials, LongNameIsCutToFortyBytes) {
    std::string text = std::string(45, 'n') + " 1 2 3\n";
    for (int k = 2; k <= 7; ++k)
        text += "m 1 2 3\n";
    RecentMaterialTable recent{};
    std::istringstream in(text);
    DataFileStatus status = ReadRecentMaterials(in, recent);
    EXPECT_TRUE(status.damaged());
    EXPECT_NE(status.message.find("长于 40 字节"), std::string::npos) << status.message;
    EXPECT_EQ(recent[1].name, std::string(40, 'n'));
    EXPECT_FLOAT_EQ(recent[1].specificHeat, 3);
}

TEST(RecentMaterials, MissingFileGivesTheTwoLineMessageAndChangesNothing) {
    TempFolder folder;
    RecentMaterialTable recent = SampleRecent();
    DataFileStatus status = LoadRecentMaterials(folder.file("RecentM.txt"), recent);
    EXPECT_TRUE(status.missing());
    EXPECT_EQ(status.message, "当前目录下找不到文件 <RecentM.txt> 程序将中止!\n"
                              "下次运行之前请将 RecentM.txt 拷贝到 Zelvin.exe所在目录下");
    EXPECT_EQ(recent[1].name, SampleRecent()[1].name);
}

TEST(RecentMaterials, WriteIntoAMissingFolderFailsWithTheOpenMessage) {
    TempFolder folder;
    const std::string path = folder.file("no-such-folder/RecentM.txt");
    DataFileStatus status = WriteRecentMaterials(path, SampleRecent());
    EXPECT_TRUE(status.notWritten());
    EXPECT_EQ(status.message.find("无法打开<" + path + ">\n"), 0u) << status.message;
}

TEST(RecentMaterials, FailedReplaceLeavesTheOldFileAndNoTemporary) {
    TempFolder folder;
    // The target is a folder holding a file: the rename over it fails after the data was written.
    const std::string path = folder.file("RecentM.txt");
    fs::create_directory(path);
    std::ofstream(path + "/keep") << "old";
    DataFileStatus status = WriteRecentMaterials(path, SampleRecent());
    EXPECT_TRUE(status.notWritten());
    EXPECT_NE(status.message.find(path), std::string::npos);
    EXPECT_EQ(ReadBytes(path + "/keep"), "old");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(RecentMaterials, ReplacingKeepsNoTemporaryAndOverwritesTheOldList) {
    TempFolder folder;
    const std::string path = folder.file("RecentM.txt");
    std::ofstream(path) << "old contents";
    ASSERT_TRUE(WriteRecentMaterials(path, SampleRecent()).ok());
    EXPECT_EQ(ReadBytes(path), FormatRecentMaterials(SampleRecent()));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path))
        ++entries;
    EXPECT_EQ(entries, 1);
}

} // namespace
} // namespace zelvin
