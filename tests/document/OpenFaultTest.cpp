// Opening a file that changes while the open is under way. The reads of the document file go
// through a hook, so the test decides exactly when, in the middle of the read, the file on the
// disk is cut short or its name is removed.
#include "DocumentTestSupport.h"
#include "NonRegularFiles.h"
#include "document/CZelvinDoc.h"
#include "document/data/CityNames.h"
#include "document/data/MaterialFactors.h"
#include "document/data/UserMaterials.h"
#include "document/data/VapourPermeabilityTable.h"
#include "document/data/WinterClimate.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/InputFile.h"
#include "document/io/MaterialFiles.h"
#include "document/io/ZldFormat.h"
#include "platform/Messages.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zelvin {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;

const std::string kBrickWall = std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld";
const std::string kLightWall = std::string(ZELVIN_SOURCE_DIR) + "/data/samples/light-wall.zld";

// The document file on the disk, changed by `midway` once the reader has taken its first
// `before` bytes (a cut: the file is truncated there).
class ChangingFile {
  public:
    ChangingFile(std::string path, const std::string& bytes, std::size_t before, bool cut,
                 std::function<void()> midway)
        : path_(std::move(path)) {
        testing::WriteBytes(path_, bytes);
        previous_ = SetFileReadHook(
            [this, before, cut, midway = std::move(midway)](int fd, char* data, std::size_t size) {
                if (!changed_) {
                    if (delivered_ == before) {
                        changed_ = true;
                        if (cut)
                            (void)::truncate(path_.c_str(), static_cast<off_t>(before));
                        midway();
                    } else {
                        size = std::min(size, before - delivered_);
                    }
                }
                const ssize_t n = ::read(fd, data, size);
                if (n > 0)
                    delivered_ += static_cast<std::size_t>(n);
                return n;
            });
    }
    ~ChangingFile() { SetFileReadHook(std::move(previous_)); }
    ChangingFile(const ChangingFile&) = delete;
    ChangingFile& operator=(const ChangingFile&) = delete;
    bool changed() const { return changed_; }

  private:
    std::string path_;
    std::size_t delivered_ = 0;
    bool changed_ = false;
    FileReadHook previous_;
};

class OpenFault : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(doc.OnOpenDocument(kBrickWall).ok);
        doc.computeEnabled = true;
        doc.SetModifiedFlag(true);
        before = SerializeZld(doc.field());
        messages.clear();
    }

    ProcessState state;
    CZelvinDoc doc{state};
    ScopedMessageRecorder messages;
    std::string before;
    ScratchFolder folder;
};

// Where the file stops: inside the count, inside the first layer, in the middle of the model
// block, one byte before its end.
class OpenCutShort : public OpenFault, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(OpenCutShort, AFileCutShortDuringTheOpenIsRefusedAndChangesNothing) {
    const std::string path = folder.file("wall.zld");
    const std::string image = ReadBytes(kLightWall);
    const std::size_t delivered = GetParam() == 0 ? image.size() - 1 : GetParam();
    FileStatus status;
    {
        ChangingFile file(path, image, delivered, true, [] {});
        status = doc.OnOpenDocument(path);
        ASSERT_TRUE(file.changed());
    }

    EXPECT_FALSE(status.ok);
    ASSERT_EQ(messages.messages().size(), 1u);
    const std::string& shown = messages.messages()[0];
    EXPECT_NE(shown.find(path), std::string::npos) << shown;
    if (delivered >= 2) {
        EXPECT_NE(shown.find("文件不完整"), std::string::npos) << shown;
    }
    // The document goes on as it was: its model, flags and names.
    EXPECT_EQ(SerializeZld(doc.field()), before);
    EXPECT_TRUE(doc.computeEnabled);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.pathName(), kBrickWall);
    EXPECT_EQ(state.reportPath, CZelvinDoc::StemOf(kBrickWall) + ".txt");
}

INSTANTIATE_TEST_SUITE_P(Places, OpenCutShort, ::testing::Values(1, 2 + 247 - 100, 2 + 3 * 247 + 100000, 0));

TEST_F(OpenFault, AFileDeletedDuringTheOpenIsReadWholeAndCanBeSavedAgain) {
    const std::string path = folder.file("wall.zld");
    const std::string image = ReadBytes(kLightWall);
    FileStatus status;
    {
        ChangingFile file(path, image, image.size() / 2, false, [&] { ::unlink(path.c_str()); });
        status = doc.OnOpenDocument(path);
        ASSERT_TRUE(file.changed());
    }

    // The file that was opened is read to its end, as the system keeps it while it is open.
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(SerializeZld(doc.field()), image);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Nothing the user opened is lost: saving puts it back under its name.
    ASSERT_TRUE(doc.OnSaveDocument(path).ok);
    EXPECT_EQ(ReadBytes(path), image);
}

// What is not a regular file is refused at once, by name, and the document goes on as it
// was; a FIFO without a writer would otherwise keep the open waiting for ever.
TEST_F(OpenFault, APathThatIsNotARegularFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(folder.file("pipe.zld").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("folder.zld"));
    std::string why;
    const bool device = testing::MakeNullDevice(folder.file("null.zld"), why);
    testing::SocketReader socket(folder.file("socket.zld"));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"pipe.zld", "命名管道"},
                 {"folder.zld", "文件夹"},
                 {"null.zld", "设备"},
                 {"socket.zld", "不是普通文件"}};
    for (const auto& c : cases) {
        if (std::string(c.name) == "null.zld" && !device) {
            std::cout << "no device node: " << why << "\n";
            continue;
        }
        SCOPED_TRACE(c.name);
        messages.clear();
        const std::string path = folder.file(c.name);
        const FileStatus status = doc.OnOpenDocument(path);
        EXPECT_FALSE(status.ok);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].find(path), std::string::npos) << messages.messages()[0];
        EXPECT_NE(messages.messages()[0].find(c.reason), std::string::npos) << messages.messages()[0];
        EXPECT_EQ(SerializeZld(doc.field()), before);
        EXPECT_EQ(doc.pathName(), kBrickWall);
    }
}

// The data files the same way: refused by name, never waited on.
TEST_F(OpenFault, ADataFileThatIsAFifoIsRefusedByName) {
    const std::string pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto climate = std::make_unique<ClimateDatabase>();
    auto library = std::make_unique<MaterialLibrary>();
    RecentMaterialTable recent{};
    for (const DataFileStatus& status :
         {LoadClimateDatabase(pipe, *climate), LoadMaterialLibrary(pipe, *library),
          LoadRecentMaterials(pipe, recent)}) {
        EXPECT_TRUE(status.missing());
        EXPECT_NE(status.message.find(pipe), std::string::npos) << status.message;
        EXPECT_NE(status.message.find("命名管道"), std::string::npos) << status.message;
    }
    // The other tables beside the program are read the same way.
    WinterClimate winter;
    VapourPermeabilityTable vapour;
    std::vector<UserMaterial> user;
    for (const DataFileStatus& status :
         {winter.Load(pipe), vapour.Load(pipe), LoadMaterialFactors(pipe, *library),
          LoadUserMaterials(pipe, user)}) {
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.message.find(pipe), std::string::npos) << status.message;
    }
    EXPECT_TRUE(LoadCityEnglishNames(pipe).empty());
}

// The companion beside the document: a FIFO is refused by name without waiting, a number
// beyond the range of a double refuses the file instead of ending the program; the document
// itself opens.
TEST_F(OpenFault, ACompanionThatIsAFifoOrHoldsAHugeNumberIsRefusedByName) {
    testing::WriteBytes(folder.file("pipe.zld"), ReadBytes(kLightWall));
    ASSERT_EQ(::mkfifo(folder.file("pipe.zelvin.json").c_str(), 0600), 0);
    testing::WriteBytes(folder.file("huge.zld"), ReadBytes(kLightWall));
    testing::WriteBytes(folder.file("huge.zelvin.json"), "{\"format\": 1, \"project\": {\"area\": 1e999}}");
    for (const char* name : {"pipe", "huge"}) {
        SCOPED_TRACE(name);
        messages.clear();
        ASSERT_TRUE(doc.OnOpenDocument(folder.file(std::string(name) + ".zld")).ok);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].find(folder.file(std::string(name) + ".zelvin.json")),
                  std::string::npos)
            << messages.messages()[0];
        EXPECT_TRUE(doc.companion().empty());
    }
}

} // namespace
} // namespace zelvin
