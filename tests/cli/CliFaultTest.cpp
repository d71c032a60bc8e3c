// zelvin-cli when the file system fails for real: saving into a read-only folder, onto a
// device that fills up in the middle of the file, a process killed between writing and
// renaming, a report path that cannot be written, and a document that is cut short or
// deleted while it is being read. The old files stay byte-identical and the failure names
// the path and the reason.
#include "CliTestSupport.h"
#include "tests/document/FaultFolder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#if defined(__x86_64__)
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

namespace zelvin::clitest {
namespace {

using zelvin::testing::FaultFolder;

const std::string kBrickWall = kSamples + "brick-wall.zld";
const std::string kLightWall = kSamples + "light-wall.zld";

// Puts an earlier document and report into the folder, the files a failed save must keep.
void PutOldFiles(const std::string& folder) {
    WriteFile(folder + "/wall.zld", ReadFile(kLightWall));
    WriteFile(folder + "/wall.txt", "the report of the earlier save\n");
}

void ExpectOldFilesKept(const std::string& folder) {
    EXPECT_EQ(ReadFile(folder + "/wall.zld"), ReadFile(kLightWall));
    EXPECT_EQ(ReadFile(folder + "/wall.txt"), "the report of the earlier save\n");
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CliFault, SavingIntoAReadOnlyFolderKeepsTheOldFilesAndSaysWhy) {
    FaultFolder folder;
    std::string why;
    if (::geteuid() == 0 && !folder.MountTmpfs(8 << 20, why))
        GTEST_SKIP() << "root ignores permission bits and cannot mount a read-only folder here: " << why;
    PutOldFiles(folder.path());
    if (!folder.MakeReadOnly(why))
        GTEST_SKIP() << "cannot make a folder read-only for this user: " << why;

    const std::string target = folder.file("wall.zld");
    const Result r = Cli({"run", kBrickWall, "--save", target});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(target), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::strerror(folder.mounted() ? EROFS : EACCES)), std::string::npos) << r.err;
    ExpectOldFilesKept(folder.path());
}

TEST(CliFault, ADeviceThatFillsUpInTheMiddleOfTheFileKeepsTheOldFile) {
    FaultFolder folder;
    std::string why;
    // Room for the old files and about 100 KB: the new image of 238 KB stops part-way.
    if (!folder.MountTmpfs(ReadFile(kLightWall).size() + 8192 + 100 * 1024, why))
        GTEST_SKIP() << "a full device needs a small tmpfs, which this process cannot mount (" << why
                     << "); a write error cannot be injected into another process";
    PutOldFiles(folder.path());

    const std::string target = folder.file("wall.zld");
    const Result r = Cli({"run", kBrickWall, "--save", target});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(target), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::strerror(ENOSPC)), std::string::npos) << r.err;
    ExpectOldFilesKept(folder.path());
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"wall.txt", "wall.zld"}))
        << "the cut temporary file is removed";
}

#if defined(__x86_64__)
// Runs zelvin-cli in a process that the kernel kills as soon as it asks to rename a file:
// everything up to the rename (writing, flushing, closing the temporary file) has happened.
int RunKilledAtRename(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, STDIN_FILENO);
        ::dup2(devnull, STDOUT_FILENO);
        ::dup2(devnull, STDERR_FILENO);
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 1, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(125);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(kProgram.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(kProgram.c_str(), argv.data());
        ::_exit(126);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

TEST(CliFault, AProcessKilledBetweenWritingAndRenamingKeepsTheOldFile) {
    Scratch folder;
    PutOldFiles(folder.path());
    const std::string target = folder.file("wall.zld");
    const int status = RunKilledAtRename({"run", kBrickWall, "--save", target});
    if (WIFEXITED(status) && WEXITSTATUS(status) == 125)
        GTEST_SKIP() << "this system does not let a process filter its system calls";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << "status " << status;

    ExpectOldFilesKept(folder.path());
    // The process died with the whole new image in a hidden temporary file.
    int leftOver = 0;
    for (const std::string& name : Names(folder.path())) {
        if (name == "wall.zld" || name == "wall.txt")
            continue;
        ++leftOver;
        EXPECT_EQ(name[0], '.') << name;
        EXPECT_EQ(ReadFile(folder.file(name)).size(), ReadFile(kBrickWall).size()) << name;
    }
    EXPECT_EQ(leftOver, 1);

    // The old document still opens and the next save goes through.
    EXPECT_EQ(Cli({"show", target}).exitCode, 0);
    const Result again = Cli({"run", kBrickWall, "--save", target});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadFile(target).size(), ReadFile(kBrickWall).size());
}
#endif

TEST(CliFault, AReportPathThatCannotBeWrittenStillSavesTheDocument) {
    Scratch folder;
    // A folder where the report should go: nobody, root included, can put a file there.
    std::filesystem::create_directory(folder.file("wall.txt"));
    const std::string target = folder.file("wall.zld");
    const Result r = Cli({"run", kBrickWall, "--save", target});
    EXPECT_EQ(r.exitCode, 1) << "the document was written, its report was not";
    EXPECT_NE(r.err.find("Can't open file for record detail data !!!"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(folder.file("wall.txt")), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(target).size(), ReadFile(kBrickWall).size());
    EXPECT_EQ(Cli({"show", target}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("wall.txt")));
}

TEST(CliFault, AReportFileThatCannotBeWrittenIsNamedWithItsReason) {
    Scratch folder;
    const std::string report = folder.file("no-such-folder/report.txt");
    const Result r = Cli({"run", kBrickWall, "--report", report});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(report), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::strerror(ENOENT)), std::string::npos) << r.err;
}

// Serves the light wall through a named pipe: the first `before` bytes, then `midway`, then
// the rest unless `cut`.
void Serve(const std::string& path, std::size_t before, bool cut, const std::function<void()>& midway) {
    const std::string image = ReadFile(kLightWall);
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0)
        return;
    auto put = [fd](std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n <= 0)
                return;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    };
    put(std::string_view(image).substr(0, before));
    midway();
    if (!cut)
        put(std::string_view(image).substr(before));
    ::close(fd);
}

TEST(CliFault, ADocumentCutShortWhileItIsReadIsRefused) {
    Scratch folder;
    const std::string path = folder.file("wall.zld");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer(Serve, path, ReadFile(kLightWall).size() / 2, true, [] {});
    const Result r = Cli({"show", path});
    writer.join();
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("文件不完整"), std::string::npos) << r.err;
}

TEST(CliFault, ADocumentDeletedWhileItIsReadIsReadWhole) {
    Scratch folder;
    const std::string path = folder.file("wall.zld");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer(Serve, path, ReadFile(kLightWall).size() / 2, false, [&] { ::unlink(path.c_str()); });
    const std::string copy = folder.file("copy.zld");
    const Result r = Cli({"run", path, "--save", copy});
    writer.join();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(copy).size(), ReadFile(kLightWall).size());
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace zelvin::clitest
