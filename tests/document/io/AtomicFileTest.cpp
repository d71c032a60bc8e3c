#include "document/io/AtomicFile.h"

#include "../DocumentTestSupport.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace zelvin {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

// Lets the first `okBytes` bytes of every file reach the disk, then fails with `error`.
class FailingWrites {
  public:
    FailingWrites(std::size_t okBytes, int error) {
        previous_ =
            SetFileWriteHook([left = okBytes, error](int fd, const char* data, std::size_t size) mutable {
                if (left == 0) {
                    errno = error;
                    return ssize_t{-1};
                }
                const std::size_t n = std::min(size, left);
                left -= n;
                return ::write(fd, data, n);
            });
    }
    ~FailingWrites() { SetFileWriteHook(std::move(previous_)); }

  private:
    FileWriteHook previous_;
};

TEST(AtomicFile, CreatesAndReplacesAFileLeavingNothingElseBehind) {
    ScratchFolder folder;
    const std::string path = folder.file("wall.zld");
    ASSERT_TRUE(WriteFileAtomically(path, "first").ok);
    EXPECT_EQ(ReadBytes(path), "first");
    ASSERT_TRUE(WriteFileAtomically(path, std::string(300000, 'x')).ok);
    EXPECT_EQ(ReadBytes(path), std::string(300000, 'x'));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"wall.zld"});
}

TEST(AtomicFile, AWriteErrorHalfWayLeavesTheOldFileByteIdentical) {
    ScratchFolder folder;
    const std::string path = folder.file("wall.zld");
    const std::string old = "the old document\0with a zero"s;
    WriteBytes(path, old);
    FileStatus status;
    {
        FailingWrites failing(100000, ENOSPC);
        status = WriteFileAtomically(path, std::string(237822, 'n'));
    }
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find(path), std::string::npos) << status.message;
    EXPECT_NE(status.message.find(std::strerror(ENOSPC)), std::string::npos) << status.message;
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"wall.zld"}) << "the temporary file is removed";
}

TEST(AtomicFile, AMissingFolderIsReportedWithPathAndReason) {
    ScratchFolder folder;
    const std::string path = folder.file("no-such-folder/wall.zld");
    const FileStatus status = WriteFileAtomically(path, "x");
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find(path), std::string::npos) << status.message;
    EXPECT_NE(status.message.find(std::strerror(ENOENT)), std::string::npos) << status.message;

    // A "folder" that is a plain file cannot take the temporary file either (also for root).
    WriteBytes(folder.file("plain"), "p");
    const FileStatus underFile = WriteFileAtomically(folder.file("plain/wall.zld"), "x");
    EXPECT_FALSE(underFile.ok);
    EXPECT_NE(underFile.message.find(std::strerror(ENOTDIR)), std::string::npos) << underFile.message;
    EXPECT_EQ(ReadBytes(folder.file("plain")), "p");
}

TEST(AtomicFile, AnUnwritableFolderKeepsTheOldFile) {
    ScratchFolder folder;
    const std::string path = folder.file("wall.zld");
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
    if (::access(folder.path().c_str(), W_OK) == 0) {
        ::chmod(folder.path().c_str(), 0700);
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    const FileStatus status = WriteFileAtomically(path, "new");
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find(std::strerror(EACCES)), std::string::npos) << status.message;
    EXPECT_EQ(ReadBytes(path), "old");
}

TEST(AtomicFile, ATargetNameOfTheLongestLengthCanBeSaved) {
    ScratchFolder folder;
    const std::string path = folder.file(std::string(251, 'w') + ".zld");
    ASSERT_TRUE(WriteFileAtomically(path, "x").ok);
    EXPECT_EQ(ReadBytes(path), "x");
}

TEST(AtomicFile, SavingThroughALinkReplacesTheLinkedFile) {
    ScratchFolder folder;
    WriteBytes(folder.file("real.zld"), "old");
    std::filesystem::create_symlink("real.zld", folder.file("link.zld"));
    ASSERT_TRUE(WriteFileAtomically(folder.file("link.zld"), "new").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.zld")));
    EXPECT_EQ(ReadBytes(folder.file("real.zld")), "new");
}

TEST(AtomicFile, TheReplacementKeepsThePermissionsOfTheOldFile) {
    ScratchFolder folder;
    const std::string path = folder.file("report.txt");
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new").ok);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

} // namespace
} // namespace zelvin
