// zelvin-cli when the file system fails for real: saving into a read-only folder, onto a
// device that fills up in the middle of the file, a process killed between writing and
// renaming, a report path that cannot be written, and a FIFO given where a file is read. The
// old files stay byte-identical and the failure names the path and the reason.
#include "CliTestSupport.h"
#include "tests/document/FaultFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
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
    EXPECT_NE(r.err.find(folder.mounted() ? "文件系统是只读的" : "没有权限"), std::string::npos) << r.err;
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

// Both files are written before either is renamed, the report first: a kill at the first
// rename keeps both old files.
TEST(CliFault, AProcessKilledBetweenWritingAndRenamingKeepsTheOldFile) {
    Scratch folder;
    PutOldFiles(folder.path());
    const std::string target = folder.file("wall.zld");
    const int status = RunKilledAtRename({"run", kBrickWall, "--save", target});
    if (WIFEXITED(status) && WEXITSTATUS(status) == 125)
        GTEST_SKIP() << "this system does not let a process filter its system calls";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << "status " << status;

    ExpectOldFilesKept(folder.path());
    // The process died with the whole new report and document in hidden temporary files.
    const std::vector<std::string> names = Names(folder.path());
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0].rfind(".wall.txt.", 0), 0u) << names[0];
    EXPECT_EQ(names[1].rfind(".wall.zld.", 0), 0u) << names[1];
    EXPECT_EQ(ReadFile(folder.file(names[1])).size(), ReadFile(kBrickWall).size()) << names[1];

    // The old document still opens, and the next save goes through and removes what the
    // killed one left.
    EXPECT_EQ(Cli({"show", target}).exitCode, 0);
    const Result again = Cli({"run", kBrickWall, "--save", target});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadFile(target).size(), ReadFile(kBrickWall).size());
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"wall.txt", "wall.zld"}));
}

// A kill at the rename of the document leaves its whole image in a temporary file of 238 KB;
// the next save of the same document removes it.
TEST(CliFault, TheTemporaryDocumentOfAKilledSaveIsRemovedByTheNextSave) {
    Scratch folder;
    std::filesystem::create_directory(folder.file("wall.txt")); // the report cannot be written
    const std::string target = folder.file("wall.zld");
    const int status = RunKilledAtRename({"run", kBrickWall, "--save", target});
    if (WIFEXITED(status) && WEXITSTATUS(status) == 125)
        GTEST_SKIP() << "this system does not let a process filter its system calls";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << "status " << status;
    std::vector<std::string> names = Names(folder.path());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].rfind(".wall.zld.", 0), 0u) << names[0];
    EXPECT_EQ(ReadFile(folder.file(names[0])).size(), ReadFile(kBrickWall).size());

    const Result again = Cli({"run", kLightWall, "--save", target});
    EXPECT_EQ(again.exitCode, 1) << again.err; // the report still cannot be written
    EXPECT_EQ(ReadFile(target).size(), ReadFile(kLightWall).size());
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"wall.txt", "wall.zld"}));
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

// Opens the FIFO for writing after a while and closes it again, so that a program still
// waiting to read it is released (with an empty file) instead of hanging the test.
class FifoRelease {
  public:
    explicit FifoRelease(std::string path) : path_(std::move(path)) {
        thread_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!done_.wait_for(lock, std::chrono::seconds(20), [this] { return stop_; })) {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }
    ~FifoRelease() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        done_.notify_all();
        thread_.join();
    }
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;

  private:
    std::string path_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool stop_ = false;
    std::thread thread_;
};

// A FIFO given where a document or a data file is read is refused at once, by name.
TEST(CliFault, AFifoGivenAsAnInputIsRefusedByName) {
    Scratch folder;
    const std::string pipe = folder.file("wall.zld");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Scratch data;
    ASSERT_EQ(::mkfifo(data.file("Solar.bin").c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"show", pipe}, pipe},
        {{"run", pipe}, pipe},
        {{"sweep", pipe, "--csv", folder.file("s.csv")}, pipe},
        {{"cities", "--data-dir", data.path()}, data.file("Solar.bin")},
        {{"run", kLightWall, "--data-dir", data.path()}, data.file("Solar.bin")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        FifoRelease release(c.named);
        const Result r = Cli(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("命名管道"), std::string::npos) << r.err;
    }
}

// The companion file beside a document is read the same way: a FIFO is refused, and a number
// beyond the range of a double is a damaged file, not a crash.
TEST(CliFault, ACompanionThatIsAFifoOrHoldsAHugeNumberIsRefused) {
    Scratch folder;
    WriteFile(folder.file("pipe.zld"), ReadFile(kLightWall));
    const std::string pipe = folder.file("pipe.zelvin.json");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    WriteFile(folder.file("huge.zld"), ReadFile(kLightWall));
    const std::string huge = folder.file("huge.zelvin.json");
    WriteFile(huge, "{\"format\": 1, \"project\": {\"area\": 1e999}}");
    for (const std::string& companion : {pipe, huge}) {
        SCOPED_TRACE(companion);
        FifoRelease release(companion);
        const std::string doc =
            companion.substr(0, companion.size() - std::string(".zelvin.json").size()) + ".zld";
        const Result r = Cli({"show", doc});
        // The document itself is fine: it is shown; the companion's fields are left out.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("Layers"), std::string::npos) << r.out;
    }
}

} // namespace
} // namespace zelvin::clitest
