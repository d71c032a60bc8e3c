// The document and its companion stay one pair: the companion names the document bytes it
// was saved with and each layer entry its layer, so a companion of other contents is matched
// by identity or set aside, never applied to another layer; a refused save changes no file.
#include "document/io/CompanionPairing.h"

#include "../DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "document/LayerCorrection.h"
#include "document/io/AtomicFile.h"
#include "document/io/CompanionFile.h"
#include "engine/SectionEdits.h"
#include "platform/Messages.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::PutLayer;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

TEST(CompanionName, ComesFromTheWholeFileName) {
    const struct {
        const char* document;
        const char* companion;
        const char* legacy; // the name earlier versions used, when it differs
    } cases[] = {
        {"/d/wall.zld", "/d/wall.zelvin.json", ""},
        {"/d/roof.dat", "/d/roof.dat.zelvin.json", ""},
        {"/d/a.zld.orig", "/d/a.zld.orig.zelvin.json", ""},
        {"/d/a.zld.new", "/d/a.zld.new.zelvin.json", ""},
        {"/d/a.zld.v2.zld", "/d/a.zld.v2.zelvin.json", "/d/a.zelvin.json"},
        {"/d.zld/wall", "/d.zld/wall.zelvin.json", ""},
        {"/d/.zld", "/d/.zld.zelvin.json", "/d/.zelvin.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompanionFile::PathFor(c.document), c.companion) << c.document;
        EXPECT_EQ(CompanionFile::LegacyPathFor(c.document), c.legacy) << c.document;
    }
}

// A wall of cement mortar and XPS whose XPS carries the factor 1.10.
class CompanionPair : public ::testing::Test {
  protected:
    CompanionPair() : doc(state) {
        state.SetDataDirectory(folder.path() + "/");
        PutLayer(doc.field(), MakeLayer(100, 120, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f));
        PutLayer(doc.field(), MakeLayer(120, 170, "挤塑聚苯板", 0.03f, 35, 1.38f, 0.34f));
        WriteLayerCorrection(doc.companion(), 1, LayerCorrection{1.10f, true});
    }

    std::string zld() const { return folder.file("d.zld"); }
    std::string companionPath() const { return folder.file("d.zelvin.json"); }

    // The factor each live layer of an opened document gets, from the room outward.
    static std::vector<float> Factors(const CZelvinDoc& d) {
        std::vector<float> out;
        for (int i = 0; i < d.field().layerSet.layerCount; ++i)
            out.push_back(ReadLayerCorrection(d.companion(), i).factor);
        return out;
    }

    ScratchFolder folder;
    ProcessState state;
    CZelvinDoc doc;
    ScopedMessageRecorder messages;
};

TEST_F(CompanionPair, TheSavedFileRecordsTheDocumentAndEachLayer) {
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    const nlohmann::json onDisk = nlohmann::json::parse(ReadBytes(companionPath()));
    EXPECT_EQ(onDisk["document"]["sha256"].get<std::string>().size(), 64u);
    EXPECT_EQ(onDisk["layers"][1]["layer"]["name"], "挤塑聚苯板");
    EXPECT_EQ(onDisk["layers"][1]["layer"]["position"], 2);
    EXPECT_FALSE(onDisk["layers"][0].contains("layer")); // an empty entry carries nothing

    ProcessState otherState;
    CZelvinDoc other(otherState);
    ASSERT_TRUE(other.OnOpenDocument(zld()).ok);
    EXPECT_EQ(other.companion(), doc.companion()); // the records stay on disk
    EXPECT_TRUE(messages.messages().empty());
}

// A companion left from other contents of the document: each case changes the document after
// the companion was saved, then puts the old companion back beside the new document.
struct DriftCase {
    const char* name;
    std::function<void(CZelvinDoc&)> change;
    std::vector<float> factors; // what each layer gets on open
    std::size_t setAside;       // entries kept under "unmatchedLayers"
};

class CompanionDrift : public CompanionPair, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(CompanionDrift, IsMatchedByIdentityAndNeverAppliedToAnotherLayer) {
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    const std::string oldCompanion = ReadBytes(companionPath());
    GetParam().change(doc);
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    WriteBytes(companionPath(), oldCompanion);
    messages.clear();

    ProcessState otherState;
    CZelvinDoc other(otherState);
    ASSERT_TRUE(other.OnOpenDocument(zld()).ok);
    EXPECT_EQ(Factors(other), GetParam().factors);
    const nlohmann::json* aside =
        other.companion().contains("unmatchedLayers") ? &other.companion()["unmatchedLayers"] : nullptr;
    EXPECT_EQ(aside ? aside->size() : 0u, GetParam().setAside);
    if (GetParam().setAside > 0) {
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].find("挤塑聚苯板"), std::string::npos) << messages.messages()[0];
        EXPECT_NE(messages.messages()[0].find(companionPath()), std::string::npos);
        // Kept through the next save, still on no layer.
        ASSERT_TRUE(other.OnSaveDocument(zld()).ok);
        CZelvinDoc third(otherState);
        ASSERT_TRUE(third.OnOpenDocument(zld()).ok);
        EXPECT_EQ(Factors(third), GetParam().factors);
        EXPECT_EQ(third.companion()["unmatchedLayers"].size(), GetParam().setAside);
    } else {
        EXPECT_TRUE(messages.messages().empty());
    }
}

LayerFlags NewFlags(const CZelvinDoc& d) {
    const int n = d.field().layerSet.layerCount;
    return LayerFlags{0, static_cast<std::uint8_t>(n + 1), static_cast<std::uint8_t>(n)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompanionDrift,
    ::testing::Values(
        DriftCase{"LayerInsertedInFront",
                  [](CZelvinDoc& d) {
                      ASSERT_TRUE(d.InsertLayer(0, MakeLayer(0, 20, "石灰砂浆", 0.81f, 1600, 1.05f, 10.07f),
                                                NewFlags(d)));
                  },
                  {0, 0, 1.10f},
                  0},
        DriftCase{"LayersSwapped", [](CZelvinDoc& d) { ASSERT_TRUE(d.MoveLayer(1, -1)); }, {1.10f, 0}, 0},
        DriftCase{"InsulationThinner",
                  [](CZelvinDoc& d) {
                      Layer r = d.field().layerSet.layers[1];
                      r.xRight = r.xLeft + 40;
                      ASSERT_TRUE(d.ChangeLayer(1, r));
                  },
                  {0, 0},
                  1},
        DriftCase{"InsulationDeleted", [](CZelvinDoc& d) { ASSERT_TRUE(d.DeleteLayer(1)); }, {0}, 1},
        DriftCase{"SameLayerTwiceElsewhere",
                  [](CZelvinDoc& d) {
                      // Two layers like the factored one, neither where it was: which one it
                      // belonged to cannot be told.
                      ASSERT_TRUE(d.DeleteLayer(1));
                      const Layer xps = MakeLayer(0, 50, "挤塑聚苯板", 0.03f, 35, 1.38f, 0.34f);
                      const Layer lime = MakeLayer(0, 20, "石灰砂浆", 0.81f, 1600, 1.05f, 10.07f);
                      for (const Layer* r : {&xps, &xps, &lime, &lime})
                          ASSERT_TRUE(d.InsertLayer(0, *r, NewFlags(d)));
                  },
                  {0, 0, 0, 0, 0},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompanionPair, ACompanionOfAnEarlierVersionIsTakenByPosition) {
    PutLayer(doc.field(), MakeLayer(170, 190, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f));
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    WriteBytes(companionPath(),
               R"({"format": 1, "layers": [{}, {"correctionFactor": 1.1, "useCorrection": true}]})");
    ProcessState otherState;
    CZelvinDoc other(otherState);
    ASSERT_TRUE(other.OnOpenDocument(zld()).ok);
    EXPECT_EQ(Factors(other), (std::vector<float>{0, 1.10f, 0}));
    EXPECT_TRUE(messages.messages().empty());
}

// Every way the companion cannot be written stops the save before any file is replaced.
struct RefusalCase {
    const char* name;
    std::function<void(const std::string& companionPath)> prepare;
    const char* reason;
};

class RefusedCompanion : public CompanionPair, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedCompanion, ChangesNoFileAndSaysSo) {
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    GetParam().prepare(companionPath());
    const std::string zldBefore = ReadBytes(zld());
    const std::string reportBefore = ReadBytes(folder.file("d.txt"));
    const auto namesBefore = folder.names();
    messages.clear();

    ASSERT_TRUE(doc.InsertLayer(0, MakeLayer(0, 20, "石灰砂浆", 0.81f, 1600, 1.05f, 10.07f), NewFlags(doc)));
    const FileStatus saved = doc.OnSaveDocument(zld());
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find(GetParam().reason), std::string::npos) << saved.message;
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("文档和报告都未保存"), std::string::npos) << messages.messages()[0];
    EXPECT_EQ(ReadBytes(zld()), zldBefore);
    EXPECT_EQ(ReadBytes(folder.file("d.txt")), reportBefore);
    EXPECT_EQ(folder.names().size(), namesBefore.size());
    EXPECT_TRUE(doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCompanion,
    ::testing::Values(RefusalCase{"ReadOnly", [](const std::string& p) { ::chmod(p.c_str(), 0444); }, "只读"},
                      RefusalCase{"LinkToAnotherFile",
                                  [](const std::string& p) {
                                      WriteBytes(p + ".victim", "not json");
                                      std::filesystem::remove(p);
                                      std::filesystem::create_symlink(p + ".victim", p);
                                  },
                                  "符号链接"},
                      RefusalCase{"Fifo",
                                  [](const std::string& p) {
                                      std::filesystem::remove(p);
                                      ::mkfifo(p.c_str(), 0644);
                                  },
                                  "不是普通文件"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompanionPair, AFullDiskWhileStagingTheCompanionChangesNoFile) {
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    const std::string zldBefore = ReadBytes(zld()), companionBefore = ReadBytes(companionPath());
    ASSERT_TRUE(doc.DeleteLayer(0));
    FileWriteHook previous = SetFileWriteHook([](int fd, const char* data, std::size_t size) {
        if (std::string_view(data, size).starts_with("{\n  \"format\"")) {
            errno = ENOSPC;
            return ssize_t{-1};
        }
        return ::write(fd, data, size);
    });
    const FileStatus status = doc.OnSaveDocument(zld());
    SetFileWriteHook(std::move(previous));
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(ReadBytes(zld()), zldBefore);
    EXPECT_EQ(ReadBytes(companionPath()), companionBefore);
}

TEST_F(CompanionPair, APlantedLinkAtTheBackupIsNeverWrittenThrough) {
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    WriteBytes(companionPath(), "{damaged");
    const std::string victim = folder.file("victim");
    WriteBytes(victim, "precious");
    std::filesystem::create_symlink(victim, companionPath() + ".bak");
    ASSERT_TRUE(doc.OnOpenDocument(zld()).ok); // refused companion: shown, kept
    doc.companion()["project"] = {{"name", "新"}};
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(companionPath() + ".bak"));
    EXPECT_EQ(ReadBytes(companionPath() + ".bak.1"), "{damaged"); // the next free name
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(companionPath()))["project"]["name"], "新");
}

TEST_F(CompanionPair, EachDocumentKeepsItsOwnCompanion) {
    // a.zld, a.zld.orig and a.zld.new once shared a.zelvin.json.
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("a.zld")).ok);
    const std::string ownBefore = ReadBytes(folder.file("a.zelvin.json"));
    ASSERT_TRUE(doc.DeleteLayer(0));
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("a.zld.new")).ok);
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("a.zld.orig")).ok);
    EXPECT_EQ(ReadBytes(folder.file("a.zelvin.json")), ownBefore);
    EXPECT_TRUE(std::filesystem::exists(folder.file("a.zld.new.zelvin.json")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("a.zld.orig.zelvin.json")));

    ProcessState otherState;
    CZelvinDoc other(otherState);
    ASSERT_TRUE(other.OnOpenDocument(folder.file("a.zld")).ok);
    EXPECT_EQ(Factors(other), (std::vector<float>{0, 1.10f}));
}

TEST_F(CompanionPair, ACompanionNamedTheOldWayIsFoundAndMovedOnSave) {
    const std::string path = folder.file("x.zld.v2.zld");
    ASSERT_TRUE(doc.OnSaveDocument(path).ok);
    std::filesystem::rename(folder.file("x.zld.v2.zelvin.json"), folder.file("x.zelvin.json"));

    ProcessState otherState;
    CZelvinDoc other(otherState);
    ASSERT_TRUE(other.OnOpenDocument(path).ok);
    EXPECT_EQ(Factors(other), (std::vector<float>{0, 1.10f}));
    ASSERT_TRUE(other.OnSaveDocument(path).ok);
    EXPECT_TRUE(std::filesystem::exists(folder.file("x.zld.v2.zelvin.json")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("x.zelvin.json")));
}

TEST_F(CompanionPair, AnOldNameThatIsAlsoAnotherDocumentsCompanionStays) {
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("x.zld")).ok); // owns x.zelvin.json
    const std::string path = folder.file("x.zld.v2.zld");
    WriteBytes(path, ReadBytes(folder.file("x.zld")));
    ProcessState otherState;
    CZelvinDoc other(otherState);
    ASSERT_TRUE(other.OnOpenDocument(path).ok);
    ASSERT_TRUE(other.OnSaveDocument(path).ok);
    EXPECT_TRUE(std::filesystem::exists(folder.file("x.zelvin.json")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("x.zld.v2.zelvin.json")));
}

TEST_F(CompanionPair, ACompanionOfANewerFormatIsKeptAndTheSaveSaysWhy) {
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    const std::string newer = R"({"format": 2, "layers": [{"somethingNew": 1}]})";
    WriteBytes(companionPath(), newer);
    ASSERT_TRUE(doc.OnOpenDocument(zld()).ok);
    messages.clear();
    doc.companion()["project"] = {{"name", "x"}};
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    EXPECT_EQ(ReadBytes(companionPath()), newer);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("较新的版本"), std::string::npos) << messages.messages()[0];
    EXPECT_FALSE(std::filesystem::exists(companionPath() + ".bak"));
}

} // namespace
} // namespace zelvin
