// Opening a file that changes while the open is under way. The document file is fed through a
// named pipe, so the test decides exactly when, in the middle of the read, the file is cut
// short or its name is removed; the reader sees what it would see from a disk.
#include "DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "document/ZldFormat.h"
#include "platform/Messages.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zelvin {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;

const std::string kBrickWall = std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld";
const std::string kLightWall = std::string(ZELVIN_SOURCE_DIR) + "/data/samples/light-wall.zld";

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Serves `bytes` through a named pipe at `path`: the first `before` bytes, then `midway`
// (the fault), then the rest, or nothing more when `cut` (the file ends there).
class PipedFile {
  public:
    PipedFile(std::string path, std::string bytes, std::size_t before, bool cut, std::function<void()> midway)
        : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (!made_)
            return;
        writer_ = std::thread([this, bytes = std::move(bytes), before, cut, midway = std::move(midway)] {
            const int fd = ::open(path_.c_str(), O_WRONLY); // waits for the reader
            if (fd < 0)
                return;
            written_ = WriteAll(fd, std::string_view(bytes).substr(0, before));
            midway();
            if (!cut)
                written_ = written_ && WriteAll(fd, std::string_view(bytes).substr(before));
            ::close(fd);
        });
    }
    ~PipedFile() {
        if (writer_.joinable())
            writer_.join();
    }
    PipedFile(const PipedFile&) = delete;
    PipedFile& operator=(const PipedFile&) = delete;

    bool made() const { return made_; }
    // Waits for the writer; true when it delivered what it was asked to.
    bool Finish() {
        if (writer_.joinable())
            writer_.join();
        return written_;
    }

  private:
    std::string path_;
    bool made_ = false;
    bool written_ = false;
    std::thread writer_;
};

class OpenFault : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(doc.OnOpenDocument(kBrickWall).ok);
        doc.computeEnabled = 1;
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
    PipedFile file(path, image, delivered, true, [] {});
    ASSERT_TRUE(file.made());
    const FileStatus status = doc.OnOpenDocument(path);
    ASSERT_TRUE(file.Finish());

    EXPECT_FALSE(status.ok);
    ASSERT_EQ(messages.messages().size(), 1u);
    const std::string& shown = messages.messages()[0];
    EXPECT_NE(shown.find(path), std::string::npos) << shown;
    if (delivered >= 2) {
        EXPECT_NE(shown.find("文件不完整"), std::string::npos) << shown;
    }
    // The document goes on as it was: its model, flags and names.
    EXPECT_EQ(SerializeZld(doc.field()), before);
    EXPECT_EQ(doc.computeEnabled, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.pathName(), kBrickWall);
    EXPECT_EQ(state.reportPath, CZelvinDoc::StemOf(kBrickWall) + ".txt");
}

INSTANTIATE_TEST_SUITE_P(Places, OpenCutShort, ::testing::Values(1, 2 + 247 - 100, 2 + 3 * 247 + 100000, 0));

TEST_F(OpenFault, AFileDeletedDuringTheOpenIsReadWholeAndCanBeSavedAgain) {
    const std::string path = folder.file("wall.zld");
    const std::string image = ReadBytes(kLightWall);
    PipedFile file(path, image, image.size() / 2, false, [&] { ::unlink(path.c_str()); });
    ASSERT_TRUE(file.made());
    const FileStatus status = doc.OnOpenDocument(path);
    ASSERT_TRUE(file.Finish());

    // The file that was opened is read to its end, as the system keeps it while it is open.
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(SerializeZld(doc.field()), image);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Nothing the user opened is lost: saving puts it back under its name.
    ASSERT_TRUE(doc.OnSaveDocument(path).ok);
    EXPECT_EQ(ReadBytes(path), image);
}

} // namespace
} // namespace zelvin
