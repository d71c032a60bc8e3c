// Saving when the file system fails for real: a read-only folder, a device that fills up in
// the middle of the file, a crash between writing and renaming, a report path that cannot be
// written. In every case the old files stay byte-identical, the message names the path and
// the reason, and the document can still be saved elsewhere.
#include "DocumentTestSupport.h"
#include "FaultFolder.h"
#include "document/CZelvinDoc.h"
#include "document/io/AtomicFile.h"
#include "document/io/ZldFormat.h"
#include "platform/Messages.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvin {
namespace {

using testing::FaultFolder;
using testing::ReadBytes;
using testing::ScratchFolder;

const std::string kBrickWall = std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld";

class SaveFault : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(doc.OnOpenDocument(kBrickWall).ok);
        messages.clear();
    }

    // Saves the document once into `folder` as wall.zld (with its report), then changes it
    // so that the next save has different bytes to write.
    void SaveOnceAndChange(const std::string& folder) {
        ASSERT_TRUE(doc.OnSaveDocument(folder + "/wall.zld").ok);
        oldDocument = ReadBytes(folder + "/wall.zld");
        oldReport = ReadBytes(folder + "/wall.txt");
        ASSERT_FALSE(oldReport.empty());
        doc.field().outdoorMean = 33.5f;
        doc.field().layerSet.layers[1].conductivity = 0.7f;
        doc.SetModifiedFlag(true);
        messages.clear();
    }

    // The save failed and said so; the document is as before the attempt and goes on.
    void ExpectRefusedSaveKeepsEverything(const FileStatus& status, const std::string& path, int error,
                                          const std::string& folder) {
        EXPECT_FALSE(status.ok);
        ASSERT_EQ(messages.messages().size(), 1u);
        const std::string& shown = messages.messages()[0];
        EXPECT_NE(shown.find(path), std::string::npos) << shown;
        EXPECT_NE(shown.find(std::strerror(error)), std::string::npos) << shown;
        EXPECT_EQ(ReadBytes(folder + "/wall.zld"), oldDocument);
        EXPECT_EQ(ReadBytes(folder + "/wall.txt"), oldReport);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.documentStem, folder + "/wall");
        EXPECT_EQ(state.reportPath, folder + "/wall.txt");

        // The program goes on: the same document saves elsewhere.
        ScratchFolder elsewhere;
        messages.clear();
        ASSERT_TRUE(doc.OnSaveDocument(elsewhere.file("copy.zld")).ok);
        EXPECT_EQ(ReadBytes(elsewhere.file("copy.zld")), SerializeZld(doc.field()));
        EXPECT_TRUE(messages.messages().empty());
    }

    ProcessState state;
    CZelvinDoc doc{state};
    ScopedMessageRecorder messages;
    std::string oldDocument;
    std::string oldReport;
};

TEST_F(SaveFault, AReadOnlyFolderKeepsTheOldFiles) {
    FaultFolder folder;
    std::string why;
    if (::geteuid() == 0 && !folder.MountTmpfs(8 << 20, why))
        GTEST_SKIP() << "root ignores permission bits and cannot mount a read-only folder here: " << why;
    SaveOnceAndChange(folder.path());
    if (!folder.MakeReadOnly(why))
        GTEST_SKIP() << "cannot make a folder read-only for this user: " << why;

    const std::string path = folder.file("wall.zld");
    const FileStatus status = doc.OnSaveDocument(path);
    ExpectRefusedSaveKeepsEverything(status, path, folder.mounted() ? EROFS : EACCES, folder.path());
    EXPECT_EQ(folder.names().size(), 2u);
}

TEST_F(SaveFault, ADeviceThatFillsUpInTheMiddleOfTheFileKeepsTheOldFile) {
    FaultFolder folder;
    std::string why;
    // Room for the old document, its report and about 100 KB: the new image (238 KB) stops
    // part-way. Without root the same failure is injected into the writes.
    const std::size_t documentBytes = ZldFileSize(3);
    const bool realDevice = folder.MountTmpfs(documentBytes + 8192 + 100 * 1024, why);
    SaveOnceAndChange(folder.path());

    FileWriteHook previous;
    if (!realDevice) {
        previous = SetFileWriteHook(
            [left = std::size_t{100 * 1024}](int fd, const char* data, std::size_t size) mutable {
                if (left == 0) {
                    errno = ENOSPC;
                    return ssize_t{-1};
                }
                const std::size_t n = std::min(size, left);
                left -= n;
                return ::write(fd, data, n);
            });
    }
    const std::string path = folder.file("wall.zld");
    const FileStatus status = doc.OnSaveDocument(path);
    if (!realDevice)
        SetFileWriteHook(std::move(previous));

    ExpectRefusedSaveKeepsEverything(status, path, ENOSPC, folder.path());
    EXPECT_EQ(folder.names().size(), 2u) << "the cut temporary file is removed";
}

TEST_F(SaveFault, ACrashBetweenWritingAndRenamingKeepsTheOldFile) {
    ScratchFolder folder;
    SaveOnceAndChange(folder.path());
    const std::string path = folder.file("wall.zld");
    const std::size_t imageBytes = SerializeZld(doc.field()).size();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The whole image reaches the temporary file; the process dies before the rename.
        SetFileWriteHook(
            [written = std::size_t{0}, imageBytes](int fd, const char* data, std::size_t size) mutable {
                const ssize_t n = ::write(fd, data, size);
                if (n > 0)
                    written += static_cast<std::size_t>(n);
                if (written >= imageBytes)
                    ::raise(SIGKILL);
                return n;
            });
        doc.OnSaveDocument(path);
        ::_exit(0); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    EXPECT_EQ(ReadBytes(path), oldDocument);
    EXPECT_EQ(ReadBytes(folder.file("wall.txt")), oldReport);

    // What the crash left is a hidden temporary file; the old document still opens, and the
    // next save goes through.
    for (const std::string& name : folder.names()) {
        if (name != "wall.zld" && name != "wall.txt") {
            EXPECT_EQ(name[0], '.') << name;
        }
    }
    ProcessState otherState;
    CZelvinDoc reopened(otherState);
    ASSERT_TRUE(reopened.OnOpenDocument(path).ok);
    EXPECT_EQ(SerializeZld(reopened.field()), oldDocument);
    ASSERT_TRUE(doc.OnSaveDocument(path).ok);
    EXPECT_EQ(ReadBytes(path), SerializeZld(doc.field()));
}

TEST_F(SaveFault, AReportPathThatCannotBeWrittenStillSavesTheDocument) {
    ScratchFolder folder;
    // A folder where the report should go: no user, root included, can replace it by a file.
    std::filesystem::create_directory(folder.file("wall.txt"));
    std::filesystem::create_directory(folder.file("wall.txt/kept"));
    const std::string path = folder.file("wall.zld");
    const FileStatus status = doc.OnSaveDocument(path);

    EXPECT_TRUE(status.ok);
    EXPECT_EQ(ReadBytes(path), SerializeZld(doc.field()));
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(messages.messages().size(), 1u);
    const std::string& shown = messages.messages()[0];
    EXPECT_TRUE(shown.starts_with("Can't open file for record detail data !!!")) << shown;
    EXPECT_NE(shown.find(folder.file("wall.txt")), std::string::npos) << shown;
    EXPECT_NE(shown.find(std::strerror(EISDIR)), std::string::npos) << shown;
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("wall.txt/kept")));
}

TEST_F(SaveFault, ARecentListInAReadOnlyFolderIsShownAndTheSaveCompletes) {
    FaultFolder data;
    std::string why;
    if (::geteuid() == 0 && !data.MountTmpfs(1 << 20, why))
        GTEST_SKIP() << "root ignores permission bits and cannot mount a read-only folder here: " << why;
    state.SetDataDirectory(data.path() + "/");
    const std::string oldList = "old list";
    testing::WriteBytes(state.recentListPath, oldList);
    if (!data.MakeReadOnly(why))
        GTEST_SKIP() << "cannot make a folder read-only for this user: " << why;
    doc.recentListLoaded = true;

    ScratchFolder folder;
    const FileStatus status = doc.OnSaveDocument(folder.file("wall.zld"));
    EXPECT_TRUE(status.ok);
    EXPECT_EQ(ReadBytes(folder.file("wall.zld")), SerializeZld(doc.field()));
    EXPECT_FALSE(ReadBytes(folder.file("wall.txt")).empty());
    EXPECT_EQ(ReadBytes(state.recentListPath), oldList);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("无法打开<" + state.recentListPath + ">"), std::string::npos)
        << messages.messages()[0];
}

} // namespace
} // namespace zelvin
