// The file writer on targets that are not plain files: pipes, devices and sockets are written
// where they are, links are followed only to what may be written, folders and dangling links
// are refused, and nothing resolved earlier can redirect a save.
#include "document/CZelvinDoc.h"
#include "document/io/AtomicFile.h"
#include "document/io/ZldFormat.h"
#include "platform/Messages.h"

#include "DocumentTestSupport.h"
#include "NonRegularFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvin {
namespace {

using testing::FifoReader;
using testing::IsKind;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::SocketReader;
using testing::WriteBytes;

const std::string kBrickWall = std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld";
const std::string kBytes = "city,orientation\nHot,south\n";

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(OutputTarget, AFifoGetsTheBytesAndStaysAFifo) {
    ScratchFolder folder;
    FifoReader reader(folder.file("pipe"));
    ASSERT_TRUE(reader.made());
    ASSERT_TRUE(WriteFileAtomically(folder.file("pipe"), kBytes).ok);
    EXPECT_EQ(reader.Wait(), kBytes);
    EXPECT_TRUE(IsKind(folder.file("pipe"), S_IFIFO));
    // Through a link, as /dev/stdout is one.
    FifoReader again(folder.file("pipe2"));
    std::filesystem::create_symlink("pipe2", folder.file("out"));
    ASSERT_TRUE(WriteFileAtomically(folder.file("out"), kBytes).ok);
    EXPECT_EQ(again.Wait(), kBytes);
    EXPECT_TRUE(IsKind(folder.file("out"), S_IFLNK));
    EXPECT_EQ(folder.names().size(), 3u); // no temporary file left
}

TEST(OutputTarget, ACharacterDeviceIsWrittenInPlace) {
    ScratchFolder folder;
    std::string why;
    if (!testing::MakeNullDevice(folder.file("null"), why))
        GTEST_SKIP() << "cannot make a device node here: " << why;
    ASSERT_TRUE(WriteFileAtomically(folder.file("null"), kBytes).ok);
    EXPECT_TRUE(IsKind(folder.file("null"), S_IFCHR));
    std::filesystem::create_symlink(folder.file("null"), folder.file("link"));
    ASSERT_TRUE(WriteFileAtomically(folder.file("link"), kBytes).ok);
    EXPECT_TRUE(IsKind(folder.file("null"), S_IFCHR));
    EXPECT_EQ(folder.names().size(), 2u);
}

TEST(OutputTarget, ASocketGetsTheBytes) {
    ScratchFolder folder;
    SocketReader reader(folder.file("sock"));
    ASSERT_TRUE(reader.made());
    const FileStatus status = WriteFileAtomically(folder.file("sock"), kBytes);
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_EQ(reader.Wait(), kBytes);
    EXPECT_TRUE(IsKind(folder.file("sock"), S_IFSOCK));
}

TEST(OutputTarget, RefusedTargetsAreLeftAsTheyWere) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("dir"));
    std::filesystem::create_symlink(folder.file("nowhere"), folder.file("dangling"));
    std::filesystem::create_symlink("dir", folder.file("to-dir"));
    WriteBytes(folder.file("locked"), "kept");
    ::chmod(folder.file("locked").c_str(), 0444);
    std::filesystem::create_symlink("locked", folder.file("to-locked"));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"dir", "文件夹"},  {"to-dir", "文件夹"},  {"dangling", "不存在的文件的符号链接"},
        {"locked", "只读"}, {"to-locked", "只读"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileStatus status = WriteFileAtomically(folder.file(c.name), kBytes);
        EXPECT_FALSE(status.ok);
        EXPECT_NE(status.message.find(folder.file(c.name)), std::string::npos) << status.message;
        EXPECT_NE(status.message.find(c.reason), std::string::npos) << status.message;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("dir")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere")));
    EXPECT_TRUE(IsKind(folder.file("dangling"), S_IFLNK));
    EXPECT_EQ(ReadBytes(folder.file("locked")), "kept");
    EXPECT_EQ(folder.names().size(), 5u);
}

TEST(OutputTarget, ALinkToARegularFileReplacesThatFileInItsOwnFolderKeepingItsMode) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("real"));
    WriteBytes(folder.file("real/wall.csv"), "old");
    ::chmod(folder.file("real/wall.csv").c_str(), 0640);
    std::filesystem::create_symlink("real/wall.csv", folder.file("wall.csv"));
    ASSERT_TRUE(WriteFileAtomically(folder.file("wall.csv"), kBytes).ok);
    EXPECT_TRUE(IsKind(folder.file("wall.csv"), S_IFLNK));
    EXPECT_EQ(ReadBytes(folder.file("real/wall.csv")), kBytes);
    EXPECT_EQ(ModeOf(folder.file("real/wall.csv")), 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("real")),
                            std::filesystem::directory_iterator()),
              1);
}

// A link planted in a shared sticky folder by another user is not followed, so the file it
// points at stays as it was.
TEST(OutputTarget, ALinkPlantedInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting a link of another user needs root";
    ScratchFolder folder;
    const std::string shared = folder.file("shared");
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    WriteBytes(folder.file("victim"), "precious");
    const std::string planted = shared + "/wall.txt";
    std::filesystem::create_symlink(folder.file("victim"), planted);
    ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0) << std::strerror(errno);
    const FileStatus status = WriteFileAtomically(planted, kBytes);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find(planted), std::string::npos) << status.message;
    EXPECT_EQ(ReadBytes(folder.file("victim")), "precious");
}

// Temporary files of a save whose process was killed are removed by the next save of the same
// target; those of a running process and those of other targets stay.
TEST(OutputTarget, LeftoversOfAKilledSaveAreRemovedByTheNextSave) {
    ScratchFolder folder;
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getppid());
    const std::string leftovers[] = {".w.zld." + dead + ".0.tmp", ".w.zld." + dead + ".3fa2b1c0d9e8f7a6.tmp"};
    const std::string kept[] = {".w.zld." + alive + ".1.tmp", ".other.zld." + dead + ".1.tmp",
                                ".w.zld.x.1.tmp"};
    for (const std::string& name : leftovers)
        WriteBytes(folder.file(name), std::string(1000, 'x'));
    for (const std::string& name : kept)
        WriteBytes(folder.file(name), "y");
    ASSERT_TRUE(WriteFileAtomically(folder.file("w.zld"), kBytes).ok);
    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder.file(name))) << name;
}

TEST(DocumentNames, TheStemIsCutInTheFileNameOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"/x/proj.zld.d/wall.zld", "/x/proj.zld.d/wall"},
        {"wall.zld", "wall"},
        {"/x/a.zld/b", "/x/a.zld/b"},
        {"/x/a.zld.d/b.zld.bak", "/x/a.zld.d/b.zld.bak"},
        {"/x/a.zld.zld", "/x/a.zld"},
        {"/x/.zld", "/x/.zld"},
    };
    for (const auto& [path, stem] : cases)
        EXPECT_EQ(CZelvinDoc::StemOf(path), stem) << path;
}

class DocumentSaveTarget : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(doc.OnOpenDocument(kBrickWall).ok); }
    ProcessState state;
    CZelvinDoc doc{state};
    ScopedMessageRecorder messages;
    ScratchFolder folder;
};

TEST_F(DocumentSaveTarget, AWriteProtectedDocumentIsRefused) {
    const std::string path = folder.file("wall.zld");
    WriteBytes(path, "kept");
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(doc.OnSaveDocument(path).ok);
    EXPECT_EQ(ReadBytes(path), "kept");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find(path), std::string::npos) << messages.messages()[0];
    EXPECT_NE(messages.messages()[0].find("只读"), std::string::npos) << messages.messages()[0];
    EXPECT_NE(messages.messages()[0].find("文档和报告都未保存"), std::string::npos) << messages.messages()[0];
    EXPECT_FALSE(std::filesystem::exists(folder.file("wall.txt")));
}

// A document opened from "w.txt" and saved as "w.zld" would get its report over the file it
// was opened from: that report is refused, the document is saved and the message says so.
TEST_F(DocumentSaveTarget, TheReportNeverReplacesTheOpenedDocument) {
    const std::string opened = folder.file("w.txt");
    WriteBytes(opened, ReadBytes(kBrickWall));
    ASSERT_TRUE(doc.OnOpenDocument(opened).ok);
    const std::string target = folder.file("w.zld");
    EXPECT_TRUE(doc.OnSaveDocument(target).ok);
    EXPECT_EQ(ReadBytes(opened), ReadBytes(kBrickWall));
    EXPECT_TRUE(std::filesystem::exists(target));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("文档已保存到 " + target + "; 报告未保存"), std::string::npos)
        << messages.messages()[0];
}

// The report is a file the user never named: a FIFO without a reader (which would block the
// save for ever), a device or a link there is refused before anything is replaced; the document
// and its companion are saved and the message says the report was not.
TEST_F(DocumentSaveTarget, AReportThatIsNoRegularFileIsRefusedAndTheDocumentSaved) {
    const std::string target = folder.file("w.zld");
    WriteBytes(folder.file("victim"), "kept");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link",
         [&](const std::string& p) { ASSERT_EQ(::symlink(folder.file("victim").c_str(), p.c_str()), 0); }},
        {"folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string report = folder.file("w.txt");
        std::filesystem::remove_all(report);
        std::filesystem::remove(target);
        c.make(report);
        messages.clear();
        ASSERT_TRUE(doc.OnSaveDocument(target).ok);
        EXPECT_EQ(ReadBytes(target), SerializeZld(doc.field()));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].find(report), std::string::npos) << messages.messages()[0];
        EXPECT_NE(messages.messages()[0].find("文档已保存到 " + target + "; 报告未保存"), std::string::npos)
            << messages.messages()[0];
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(report)));
    }
    EXPECT_EQ(ReadBytes(folder.file("victim")), "kept");
}

TEST_F(DocumentSaveTarget, AFifoGetsTheDocumentAndTheReportIsWrittenBesideIt) {
    const std::string pipe = folder.file("pipe.zld");
    FifoReader reader(pipe);
    ASSERT_TRUE(doc.OnSaveDocument(pipe).ok);
    EXPECT_EQ(reader.Wait(), SerializeZld(doc.field()));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("pipe.txt")));
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
} // namespace zelvin
