#include "document/io/CompanionFile.h"

#include "../DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "document/io/AtomicFile.h"
#include "platform/Messages.h"

#include <cerrno>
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

TEST(CompanionFile, SitsBesideTheDocumentUnderItsStem) {
    EXPECT_EQ(CompanionFile::PathFor("/d/wall.zld"), "/d/wall.zelvin.json");
    EXPECT_EQ(CompanionFile::PathFor("/d/roof.dat"), "/d/roof.dat.zelvin.json");
}

TEST(CompanionFile, WritesFormatFirstAndReadsEveryKeyBack) {
    ScratchFolder folder;
    const std::string path = folder.file("wall.zelvin.json");
    nlohmann::json data = {
        {"project", {{"name", "某住宅楼"}, {"designer", "张三"}}},
        {"layers", nlohmann::json::array({{{"correctionFactor", 1.2}}, nlohmann::json::object()})},
        {"someFutureKey", {1, 2, 3}}};
    ASSERT_TRUE(CompanionFile::Write(path, data).ok);
    const std::string bytes = ReadBytes(path);
    EXPECT_TRUE(bytes.starts_with("{\n  \"format\": 1,\n")) << bytes;
    EXPECT_TRUE(bytes.ends_with("}\n"));
    EXPECT_EQ(nlohmann::json::parse(bytes)["format"], 1);

    const CompanionFile::ReadResult read = CompanionFile::Read(path);
    ASSERT_TRUE(read.status.ok) << read.status.message;
    EXPECT_TRUE(read.present);
    EXPECT_EQ(read.data, data); // "format" is the file's, not the data's
}

TEST(CompanionFile, TextThatIsNotUtf8IsWrittenWithReplacementsInsteadOfFailing) {
    ScratchFolder folder;
    const std::string path = folder.file("x.zelvin.json");
    nlohmann::json data = {{"project", {{"name", std::string("\xb9\xa4\xb3\xcc")}}}}; // GBK bytes
    ASSERT_TRUE(CompanionFile::Write(path, data).ok);
    const CompanionFile::ReadResult read = CompanionFile::Read(path);
    ASSERT_TRUE(read.status.ok) << read.status.message;
    EXPECT_TRUE(read.data["project"]["name"].is_string());
}

TEST(CompanionFile, AMissingFileIsEmptyFields) {
    ScratchFolder folder;
    const CompanionFile::ReadResult read = CompanionFile::Read(folder.file("none.zelvin.json"));
    EXPECT_TRUE(read.status.ok);
    EXPECT_FALSE(read.present);
    EXPECT_TRUE(read.data.is_object());
    EXPECT_TRUE(read.data.empty());
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    const char* reason; // part of the message
};

class DamagedCompanion : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedCompanion, IsRefusedWithAClearMessage) {
    ScratchFolder folder;
    const std::string path = folder.file("wall.zelvin.json");
    WriteBytes(path, GetParam().bytes);
    const CompanionFile::ReadResult read = CompanionFile::Read(path);
    EXPECT_FALSE(read.status.ok);
    EXPECT_TRUE(read.present);
    EXPECT_TRUE(read.data.is_object());
    EXPECT_TRUE(read.data.empty());
    EXPECT_NE(read.status.message.find(path), std::string::npos) << read.status.message;
    EXPECT_NE(read.status.message.find(GetParam().reason), std::string::npos) << read.status.message;
    EXPECT_EQ(ReadBytes(path), GetParam().bytes);
}

std::string ManyValues(int n) {
    std::string text = "{\"format\": 1, \"x\": [0";
    for (int i = 1; i < n; ++i)
        text += ",0";
    return text + "]}";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCompanion,
    ::testing::Values(DamagedCase{"CutShort", "{\"format\": 1, \"project\": {\"name\": \"a", "JSON"},
                      DamagedCase{"Empty", "", "JSON"}, DamagedCase{"NotAnObject", "[1, 2]", "对象"},
                      DamagedCase{"NoFormat", "{\"project\": {}}", "format"},
                      DamagedCase{"FormatAsText", "{\"format\": \"1\"}", "format"},
                      DamagedCase{"NewerFormat", "{\"format\": 2}", "较新"},
                      DamagedCase{"BinaryJunk", "\x89PNG\r\n\x1a\n\xff\xfe", "JSON"},
                      DamagedCase{"GarbageAfterANul", std::string("{\"format\": 1}\0garbage", 21), "NUL"},
                      DamagedCase{"TextAfterTheObject", "{\"format\": 1} {}", "JSON"},
                      DamagedCase{"ObjectsNestedTooDeep",
                                  "{\"format\": 1, \"x\": " + std::string(70000, '[') +
                                      std::string(70000, ']') + "}",
                                  "嵌套"},
                      DamagedCase{"ArraysNestedTooDeep", std::string(100000, '['), "嵌套"},
                      DamagedCase{"TooManyValues", ManyValues(150000), "值多于"},
                      DamagedCase{"AnOverlongString",
                                  "{\"format\": 1, \"x\": \"" + std::string(70000, 'a') + "\"}", "字符串"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompanionFile, AFolderInItsPlaceIsRefused) {
    ScratchFolder folder;
    const std::string path = folder.file("wall.zelvin.json");
    std::filesystem::create_directory(path);
    const CompanionFile::ReadResult read = CompanionFile::Read(path);
    EXPECT_FALSE(read.status.ok);
    EXPECT_NE(read.status.message.find(path), std::string::npos);
}

// The document reads the companion at open and writes it at save.
class DocumentCompanion : public ::testing::Test {
  protected:
    DocumentCompanion() : doc(state) {
        state.SetDataDirectory(folder.path() + "/");
        PutLayer(doc.field(), MakeLayer(100, 220, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f));
    }

    std::string zld() const { return folder.file("wall.zld"); }
    std::string companionPath() const { return folder.file("wall.zelvin.json"); }

    ScratchFolder folder;
    ProcessState state;
    CZelvinDoc doc;
    ScopedMessageRecorder messages;
};

TEST_F(DocumentCompanion, AnEmptyCompanionWritesNoFile) {
    EXPECT_TRUE(doc.companion().is_object());
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    EXPECT_FALSE(std::filesystem::exists(companionPath()));
}

TEST_F(DocumentCompanion, SaveAndOpenCarryEveryKeyIncludingUnknownOnes) {
    doc.companion()["project"] = {{"name", "某住宅楼"}};
    doc.companion()["fromANewerVersion"] = {{"x", 1}};
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    ASSERT_TRUE(std::filesystem::exists(companionPath()));

    ProcessState otherState;
    CZelvinDoc other(otherState);
    other.companion()["stale"] = true; // replaced by what the file holds
    ASSERT_TRUE(other.OnOpenDocument(zld()).ok);
    EXPECT_TRUE(other.companionStatus().ok);
    EXPECT_EQ(other.companion(), doc.companion());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DocumentCompanion, OpeningADocumentWithoutOneEmptiesTheFields) {
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    doc.companion()["project"] = {{"name", "上一个文档的"}};
    ASSERT_TRUE(doc.OnOpenDocument(zld()).ok);
    EXPECT_TRUE(doc.companion().empty());
}

TEST_F(DocumentCompanion, EmptiedFieldsReachAnExistingFile) {
    doc.companion()["project"] = {{"name", "a"}};
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    doc.companion().erase("project");
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    nlohmann::json onDisk = nlohmann::json::parse(ReadBytes(companionPath()));
    EXPECT_EQ(onDisk["format"], 1);
    onDisk.erase("format");
    onDisk.erase("document"); // what it was saved with
    EXPECT_TRUE(onDisk.empty()) << onDisk;
}

TEST_F(DocumentCompanion, ADamagedOneIsShownKeptOnDiskAndReplacedOnlyBySaving) {
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    const std::string damaged = "{\"format\": 1, \"project\": {\"name\": ";
    WriteBytes(companionPath(), damaged);

    ASSERT_TRUE(doc.OnOpenDocument(zld()).ok); // the document itself is fine
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find(companionPath()), std::string::npos);
    EXPECT_FALSE(doc.companionStatus().ok);
    EXPECT_TRUE(doc.companion().empty());
    EXPECT_EQ(doc.field().layerSet.layerCount, 1);
    EXPECT_EQ(ReadBytes(companionPath()), damaged);

    doc.companion()["project"] = {{"name", "重新填写"}};
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(companionPath()))["project"]["name"], "重新填写");
    EXPECT_EQ(ReadBytes(companionPath() + ".bak"), damaged);
    EXPECT_TRUE(doc.companionStatus().ok);
}

TEST_F(DocumentCompanion, AFailedCompanionFailsTheSaveAndKeepsTheOldOne) {
    doc.companion()["project"] = {{"name", "旧"}};
    ASSERT_TRUE(doc.OnSaveDocument(zld()).ok);
    const std::string before = ReadBytes(companionPath());
    doc.companion()["project"] = {{"name", "新"}};
    doc.SetModifiedFlag(true);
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
    EXPECT_NE(status.message.find(companionPath()), std::string::npos);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(ReadBytes(companionPath()), before);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
} // namespace zelvin
