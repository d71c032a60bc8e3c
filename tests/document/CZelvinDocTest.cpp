#include "document/CZelvinDoc.h"

#include "DocumentTestSupport.h"
#include "document/DesignInputs.h"
#include "document/io/AtomicFile.h"
#include "document/io/ZldFormat.h"
#include "engine/StorageCoefficient.h"
#include "engine/TempField.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::PutLayer;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

// A document of two layers with results as a computed run leaves them.
class DocumentFixture : public ::testing::Test {
  protected:
    DocumentFixture() : doc(state) {
        state.SetDataDirectory(folder.path() + "/");
        PutLayer(doc.field(), MakeLayer(100, 120, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f));
        PutLayer(doc.field(), MakeLayer(120, 360, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
        doc.field().fieldComputed = 1;
        doc.field().columnCount = 52;
        doc.computeEnabled = true;
    }

    ScratchFolder folder;
    ProcessState state;
    CZelvinDoc doc;
    ScopedMessageRecorder messages;
};

TEST_F(DocumentFixture, ANewRunStartsWithTheDesignDayDefaults) {
    CZelvinDoc fresh(state);
    const TempField& f = fresh.field();
    EXPECT_FLOAT_EQ(f.outdoorAirHourly[2], 35.0f);
    EXPECT_FLOAT_EQ(f.outdoorAirHourly[14], 45.0f);
    for (int h = 0; h < kHours; ++h) {
        EXPECT_EQ(f.indoorAirHourly[h], 26.0f);
        EXPECT_EQ(f.solarHourly[h], 0.0f);
    }
    EXPECT_EQ(f.cityIndex, -1);
    EXPECT_EQ(f.layerSet.layerCount, 0);
}

struct NameCase {
    const char* path;
    const char* stem;
    const char* report;
};

class DocumentNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(DocumentNames, ReportGoesBesideTheDocument) {
    ScratchFolder folder;
    ProcessState state;
    CZelvinDoc doc(state);
    ScopedMessageRecorder messages;
    const std::string path = folder.file(GetParam().path);
    ASSERT_TRUE(doc.OnSaveDocument(path).ok) << (messages.messages().empty() ? "" : messages.messages()[0]);
    EXPECT_EQ(doc.documentStem, folder.file(GetParam().stem));
    EXPECT_EQ(state.reportPath, folder.file(GetParam().report));
    EXPECT_TRUE(std::filesystem::exists(state.reportPath));
    EXPECT_EQ(CZelvinDoc::StemOf(path), folder.file(GetParam().stem));
}

INSTANTIATE_TEST_SUITE_P(Names, DocumentNames,
                         ::testing::Values(NameCase{"wall.zld", "wall", "wall.txt"},
                                           NameCase{"wall", "wall", "wall.txt"},
                                           NameCase{"roof.dat", "roof.dat", "roof.dat.txt"},
                                           NameCase{"WALL.ZLD", "WALL.ZLD", "WALL.ZLD.txt"},
                                           NameCase{"a.zld.zld", "a.zld", "a.zld.txt"},
                                           NameCase{"old.zld.bak", "old.zld.bak", "old.zld.bak.txt"},
                                           NameCase{".zld", ".zld", ".zld.txt"}));

// A document file whose layer holds a figure outside its bound opens with the layer, the figure
// and the bound named; the figure is kept as the file has it (a save writes the same bytes), and
// a calculation refuses the layer with the same bound.
TEST(DocumentBounds, AFigureOutsideItsBoundIsNamedKeptAndRefusedByTheRun) {
    const std::string sample = ReadBytes(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld");
    // Offsets of the second layer's record fields: the count, one layer, then three flag bytes.
    constexpr std::size_t kSecond = 2 + 247 + 3;
    struct Case {
        const char* what;
        std::size_t offset;
        std::int32_t asInt; // written when the field is an integer
        float asFloat;
        const char* named;
    };
    const Case cases[] = {
        {"thickness", kSecond + 8, 0, 1e9f, "厚度应在 0.1 ~ 3000 mm 之间"},
        {"divisions", kSecond + 16, 5000, 0, "划分数应在 1 ~ 1000 之间，且为整数（输入的是 5000）"},
        {"conductivity", kSecond + 28, 0, 1e-9f, "导热系数 λ应在 0.001 ~ 500 W/(m·K) 之间（输入的是 1e-09）"},
        {"density", kSecond + 32, 0, 1e30f, "密度 ρ应在 0.1 ~ 25000 kg/m³ 之间（输入的是 1e+30）"},
        {"specific heat", kSecond + 36, 0, 25.0f, "比热容 c应在 0.01 ~ 20 kJ/(kg·K) 之间（输入的是 25）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = sample;
        if (c.asInt)
            std::memcpy(bytes.data() + c.offset, &c.asInt, 4);
        else
            std::memcpy(bytes.data() + c.offset, &c.asFloat, 4);
        ScratchFolder folder;
        const std::string path = folder.file("wall.zld");
        WriteBytes(path, bytes);
        ProcessState state;
        CZelvinDoc doc(state);
        ScopedMessageRecorder messages;
        ASSERT_TRUE(doc.OnOpenDocument(path).ok);
        ASSERT_EQ(messages.messages().size(), 1u);
        const std::string& shown = messages.messages()[0];
        EXPECT_NE(shown.find(path), std::string::npos) << shown;
        EXPECT_NE(shown.find("第 2 层（" + doc.field().layerSet.layers[1].materialName + "）的" + c.named),
                  std::string::npos)
            << shown;
        EXPECT_EQ(SerializeZld(doc.field()), bytes);

        messages.clear();
        TempField& f = doc.field();
        EXPECT_EQ(f.RunTemperatureCalculation(DesignSection::AsEntered(f.layerSet), RunContext{}), 0);
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_NE(messages.messages()[0].find(std::string("的") + c.named), std::string::npos)
            << messages.messages()[0];
        EXPECT_EQ(f.fieldComputed, 0);
    }
}

// The boundary figures a document file carries are held to the same bounds: one warning names
// each figure outside its bound (an hourly series by its first hour, the others counted), the
// file saves as it was, and the run refuses the figure in the same words.
TEST(DocumentBounds, ABoundaryFigureOutsideItsBoundIsNamedKeptAndRefusedByTheRun) {
    const std::string sample = ReadBytes(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld");
    std::uint16_t layers = 0;
    std::memcpy(&layers, sample.data(), 2);
    const std::size_t model = 2 + 247 * std::size_t{layers};
    const auto hour = [&](int h, int series) {
        return model + 12 + 12 * static_cast<std::size_t>(h) + 4 * series;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, float>> spoil;
        const char* named;
        const char* more = ""; // what the warning adds for the further hours
    };
    const Case cases[] = {
        {"inner", {{model + 4, 1000}}, "内表面换热系数 αi应在 0.5 ~ 200 W/(m²·K) 之间（输入的是 1000）。"},
        {"outer", {{model + 8, 0.1f}}, "外表面换热系数 αe应在 0.5 ~ 200 W/(m²·K) 之间（输入的是 0.1）。"},
        {"absorptance", {{model, 1.5f}}, "外表面太阳辐射吸收系数 ρ应在 0 ~ 1 之间（输入的是 1.5）。"},
        {"outdoor air",
         {{hour(7, 1), 150}, {hour(9, 1), -90}},
         "7 点的室外空气温度应在 -80 ~ 100 °C 之间（输入的是 150）。",
         "另有 1 个时刻的数值也超出此范围。"},
        {"indoor air", {{hour(23, 0), 101}}, "23 点的室内空气温度应在 -80 ~ 100 °C 之间（输入的是 101）。"},
        {"sun", {{hour(12, 2), 20000}}, "12 点的太阳辐射强度应在 0 ~ 10000 W/m² 之间（输入的是 20000）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = sample;
        for (const auto& [offset, value] : c.spoil)
            std::memcpy(bytes.data() + offset, &value, 4);
        ScratchFolder folder;
        const std::string path = folder.file("wall.zld");
        WriteBytes(path, bytes);
        ProcessState state;
        CZelvinDoc doc(state);
        ScopedMessageRecorder messages;
        ASSERT_TRUE(doc.OnOpenDocument(path).ok);
        ASSERT_EQ(messages.messages().size(), 1u);
        const std::string& shown = messages.messages()[0];
        EXPECT_NE(shown.find(path), std::string::npos) << shown;
        EXPECT_NE(shown.find("文件中的数值保持不变"), std::string::npos) << shown;
        EXPECT_NE(shown.find(std::string("\n") + c.named + c.more), std::string::npos) << shown;
        EXPECT_EQ(SerializeZld(doc.field()), bytes);

        messages.clear();
        TempField& f = doc.field();
        EXPECT_EQ(f.RunTemperatureCalculation(DesignSection::AsEntered(f.layerSet), RunContext{}), 0);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0], std::string(c.named) + "无法计算 !");
        EXPECT_EQ(f.fieldComputed, 0);
    }
}

// A stored S that does not belong to its layer's λ, ρ and c is named on open, kept in the file
// and taken by no calculation; the published tables' S, about 1 % off the formula, is used.
TEST(DocumentBounds, AStoredStorageCoefficientNotOfItsLayerIsNamedAndNotUsed) {
    const std::string sample = ReadBytes(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld");
    // The second layer's S, after the count, one layer, three flag bytes and 40 bytes of record.
    constexpr std::size_t kSecondS = 2 + 247 + 3 + 40;
    std::string bytes = sample;
    const float wrong = 99;
    std::memcpy(bytes.data() + kSecondS, &wrong, 4);
    ScratchFolder folder;
    const std::string path = folder.file("wall.zld");
    WriteBytes(path, bytes);
    ProcessState state;
    CZelvinDoc doc(state);
    ScopedMessageRecorder messages;
    ASSERT_TRUE(doc.OnOpenDocument(path).ok);
    ASSERT_EQ(messages.messages().size(), 1u);
    const Layer& second = doc.field().layerSet.layers[1];
    const float own = StorageCoefficientOf(second.conductivity, second.density, second.specificHeat);
    EXPECT_NE(messages.messages()[0].find("第 2 层（" + second.materialName +
                                          "）的蓄热系数 S = 99 与 λ、ρ、c 不符（按 λ、ρ、c 应为 " +
                                          Format("%.2f", own) + " W/(m²·K)）。"),
              std::string::npos)
        << messages.messages()[0];
    EXPECT_EQ(SerializeZld(doc.field()), bytes);
    EXPECT_EQ(MakeDesignSection(doc).layers[1].storageCoefficient, own);
    // The first layer's S as a published table gives it, 1 % off the formula: used as stored.
    const Layer& first = doc.field().layerSet.layers[0];
    const float table = 1.01f * StorageCoefficientOf(first.conductivity, first.density, first.specificHeat);
    doc.field().layerSet.layers[0].storageCoefficient = table;
    EXPECT_EQ(MakeDesignSection(doc).layers[0].storageCoefficient, table);
}

// Two documents never share a report: "a.zld" and "a.zld.orig" each have their own, and saving
// one leaves the other's as it was.
TEST(DocumentReports, DocumentsWhoseNamesShareAStemHaveReportsOfTheirOwn) {
    ScratchFolder folder;
    ProcessState state;
    CZelvinDoc doc(state);
    ScopedMessageRecorder messages;
    PutLayer(doc.field(), MakeLayer(100, 340, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("a.zld")).ok);
    const std::string report = ReadBytes(folder.file("a.txt"));
    PutLayer(doc.field(), MakeLayer(340, 360, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f));
    for (const char* other : {"a.zld.orig", "a.zld.new.zld"}) {
        ASSERT_TRUE(doc.OnSaveDocument(folder.file(other)).ok) << other;
        EXPECT_EQ(state.reportPath, CZelvinDoc::StemOf(folder.file(other)) + ".txt");
        EXPECT_TRUE(std::filesystem::exists(state.reportPath)) << other;
    }
    EXPECT_EQ(ReadBytes(folder.file("a.txt")), report);
}

// A report named the old way is kept for a document ending in ".zld" while no document of that
// name is there to own it.
TEST(DocumentReports, AReportNamedTheOldWayIsKeptWhileNoOtherDocumentOwnsIt) {
    ScratchFolder folder;
    WriteBytes(folder.file("a.txt"), "old report");
    const std::string document = folder.file("a.zld.zld");
    EXPECT_EQ(CZelvinDoc::ReportPathFor(document), folder.file("a.txt"));
    WriteBytes(folder.file("a.zld"), "another document");
    EXPECT_EQ(CZelvinDoc::ReportPathFor(document), folder.file("a.zld.txt"));
    // Only a name ending in ".zld" was ever cut at its first ".zld" and a folder's name never.
    EXPECT_EQ(CZelvinDoc::ReportPathFor(folder.file("a.zld.orig")), folder.file("a.zld.orig.txt"));
    EXPECT_EQ(CZelvinDoc::ReportPathFor(folder.file("x.zld.d/w.zld")), folder.file("x.zld.d/w.txt"));
}

TEST_F(DocumentFixture, SaveWritesDocumentAndReportAndClearsTheModifiedFlag) {
    doc.SetModifiedFlag(true);
    const std::string path = folder.file("wall.zld");
    ASSERT_TRUE(doc.OnSaveDocument(path).ok);
    EXPECT_EQ(ReadBytes(path), SerializeZld(doc.field()));
    EXPECT_FALSE(ReadBytes(folder.file("wall.txt")).empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.pathName(), path);
    EXPECT_TRUE(messages.messages().empty());
    // No recent-material list was read in this run: none is written.
    EXPECT_FALSE(std::filesystem::exists(state.recentListPath));
}

TEST_F(DocumentFixture, OpenTakesTheFileAndDisablesEveryResultCommand) {
    const std::string path = folder.file("wall.zld");
    ASSERT_TRUE(doc.OnSaveDocument(path).ok);

    ProcessState otherState;
    CZelvinDoc other(otherState);
    other.computeEnabled = true;
    other.fourierReady = true;
    other.field().slowDraw = true;
    other.field().fieldComputed = 1;
    other.SetModifiedFlag(true);
    ASSERT_TRUE(other.OnOpenDocument(path).ok);
    EXPECT_EQ(other.field().layerSet.layerCount, 2);
    EXPECT_EQ(other.field().columnCount, 52);
    EXPECT_FALSE(other.computeEnabled);
    EXPECT_FALSE(other.fourierReady);
    EXPECT_FALSE(other.field().slowDraw);
    EXPECT_EQ(other.field().fieldComputed, 0);
    EXPECT_FALSE(other.IsModified());
    EXPECT_EQ(other.documentStem, folder.file("wall"));
    EXPECT_EQ(otherState.reportPath, folder.file("wall.txt"));
    EXPECT_EQ(other.pathName(), path);
}

TEST_F(DocumentFixture, ARefusedOpenShowsWhyAndLeavesTheDocumentExactlyAsItWas) {
    const std::string path = folder.file("short.zld");
    std::string image = SerializeZld(doc.field());
    image.resize(image.size() - 10);
    WriteBytes(path, image);
    doc.field().layerSet.layers[0].xLeft = 90; // differs from the file
    state.reportPath = "before.txt";
    const std::string before = SerializeZld(doc.field());

    const FileStatus status = doc.OnOpenDocument(path);
    EXPECT_FALSE(status.ok);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], status.message);
    EXPECT_NE(status.message.find(path), std::string::npos);
    EXPECT_EQ(SerializeZld(doc.field()), before);
    EXPECT_TRUE(doc.computeEnabled);
    EXPECT_EQ(doc.field().fieldComputed, 1);
    EXPECT_EQ(state.reportPath, "before.txt");
    EXPECT_TRUE(doc.pathName().empty());
}

TEST_F(DocumentFixture, AMissingFileCannotBeOpened) {
    const std::string path = folder.file("none.zld");
    const FileStatus status = doc.OnOpenDocument(path);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find(path), std::string::npos);
    EXPECT_NE(status.message.find(std::strerror(ENOENT)), std::string::npos);
    EXPECT_EQ(messages.messages().size(), 1u);

    const FileStatus folderStatus = doc.OnOpenDocument(folder.path());
    EXPECT_FALSE(folderStatus.ok);
    EXPECT_NE(folderStatus.message.find(std::strerror(EISDIR)), std::string::npos) << folderStatus.message;
    EXPECT_EQ(doc.field().layerSet.layerCount, 2);
}

TEST_F(DocumentFixture, ASaveThatFailsHalfWayKeepsTheOldFileAndTheNames) {
    const std::string path = folder.file("wall.zld");
    WriteBytes(path, "old contents");
    doc.documentStem = "previous";
    state.reportPath = "previous.txt";
    doc.SetModifiedFlag(true);
    FileWriteHook previous = SetFileWriteHook([](int fd, const char* data, std::size_t size) {
        if (size > 1000)
            return ::write(fd, data, 1000); // part of the image reaches the disk
        errno = EIO;
        return ssize_t{-1};
    });
    const FileStatus status = doc.OnSaveDocument(path);
    SetFileWriteHook(std::move(previous));

    EXPECT_FALSE(status.ok);
    EXPECT_EQ(ReadBytes(path), "old contents");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find(path), std::string::npos);
    EXPECT_NE(messages.messages()[0].find(std::strerror(EIO)), std::string::npos);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.documentStem, "previous");
    EXPECT_EQ(state.reportPath, "previous.txt");
    EXPECT_FALSE(std::filesystem::exists(folder.file("wall.txt")));
}

TEST_F(DocumentFixture, AFailedReportIsShownAndTheSaveStillCompletes) {
    const std::string path = folder.file("wall.zld");
    WriteBytes(folder.file("wall.txt"), "old report");
    // The report starts with " 板壁"; let only that file fail.
    const std::string reportStart = Utf8ToGbk(" 板壁");
    FileWriteHook previous = SetFileWriteHook([&](int fd, const char* data, std::size_t size) {
        if (std::string_view(data, size).starts_with(reportStart)) {
            errno = ENOSPC;
            return ssize_t{-1};
        }
        return ::write(fd, data, size);
    });
    const FileStatus status = doc.OnSaveDocument(path);
    SetFileWriteHook(std::move(previous));

    EXPECT_TRUE(status.ok);
    EXPECT_EQ(ReadBytes(path), SerializeZld(doc.field()));
    EXPECT_EQ(ReadBytes(folder.file("wall.txt")), "old report");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].starts_with("Can't open file for record detail data !!!"));
    EXPECT_NE(messages.messages()[0].find(folder.file("wall.txt")), std::string::npos);
}

TEST_F(DocumentFixture, TheRecentListIsWrittenWhenItWasReadInThisRun) {
    doc.recentListLoaded = true;
    state.recentMaterials[1].name = "水泥砂浆";
    state.recentMaterials[1].conductivity = 0.93f;
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("wall.zld")).ok);
    const std::string list = ReadBytes(state.recentListPath);
    EXPECT_TRUE(list.starts_with(Utf8ToGbk("水泥砂浆"))) << list;
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DocumentFixture, ARecentListThatCannotBeWrittenIsShownAndTheSaveCompletes) {
    doc.recentListLoaded = true;
    state.recentListPath = folder.file("missing-folder/RecentM.txt");
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("wall.zld")).ok);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("无法打开<" + state.recentListPath + ">"), std::string::npos)
        << messages.messages()[0];
    EXPECT_TRUE(std::filesystem::exists(folder.file("wall.zld")));
}

TEST_F(DocumentFixture, NewEmptiesTheDocumentAndForgetsThePath) {
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("wall.zld")).ok);
    doc.field().cityIndex = 3;
    doc.field().outdoorAirHourly[5] = 99;
    doc.cityName = "x";
    doc.fourierReady = true;
    doc.SetModifiedFlag(true);
    int told = 0;
    doc.SetChangeListener([&](const DocumentChange& change) {
        EXPECT_EQ(change.kind, ChangeKind::Whole);
        ++told;
    });
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(doc.pathName().empty());
    EXPECT_TRUE(doc.documentStem.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.field().layerSet.layerCount, 0);
    EXPECT_EQ(doc.field().fieldComputed, 0);
    EXPECT_FALSE(doc.computeEnabled);
    EXPECT_FALSE(doc.fourierReady);
    EXPECT_EQ(doc.cityName, "");
    CZelvinDoc fresh(state);
    EXPECT_EQ(doc.field().cityIndex, -1);
    EXPECT_EQ(doc.field().outdoorAirHourly, fresh.field().outdoorAirHourly);
    EXPECT_EQ(doc.field().indoorAirHourly, fresh.field().indoorAirHourly);
    EXPECT_EQ(doc.field().innerCoefficient, fresh.field().innerCoefficient);
}

} // namespace
} // namespace zelvin
