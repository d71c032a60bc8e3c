#include "document/io/StagedFile.h"

#include "document/io/AtomicFile.h"

#include "platform/Format.h"
#include "platform/SystemErrorText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace zelvin {

namespace {

thread_local FileWriteHook tWriteHook;

// Closes a descriptor at the end of its scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    bool ok() const { return fd_ >= 0; }
    // Closes now; false (errno set) when the close reports an error.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

struct PathParts {
    std::string folder;
    std::string name;
};

PathParts Split(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

FileStatus Fail(const std::string& path, const char* what, int error) {
    return FileStatus::Failure(
        Format("无法保存文件 %s：%s，%s", path.c_str(), what, SystemErrorText(error).c_str()));
}

FileStatus Refuse(const std::string& path, const char* why) {
    return FileStatus::Failure(Format("无法保存文件 %s：%s", path.c_str(), why));
}

// A pipe whose reader has gone raises SIGPIPE, and a write past the file-size limit SIGXFSZ;
// either would end the program without a word. While it lives, both are held for this thread
// and any raised meanwhile is taken away, so the write fails with EPIPE or EFBIG instead and
// the save says so.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGPIPE);
        sigaddset(&set_, SIGXFSZ);
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        wasPending_[0] = sigismember(&pending, SIGPIPE) == 1;
        wasPending_[1] = sigismember(&pending, SIGXFSZ) == 1;
        pthread_sigmask(SIG_BLOCK, &set_, &old_);
    }
    ~SignalsHeld() {
        const int error = errno; // the caller reads the write's
        const int signals[2] = {SIGPIPE, SIGXFSZ};
        for (int k = 0; k < 2; ++k) {
            if (wasPending_[k])
                continue;
            sigset_t pending;
            sigemptyset(&pending);
            sigpending(&pending);
            if (sigismember(&pending, signals[k]) == 1) {
                sigset_t one;
                sigemptyset(&one);
                sigaddset(&one, signals[k]);
                const timespec now{};
                (void)sigtimedwait(&one, nullptr, &now);
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
        errno = error;
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t set_{};
    sigset_t old_{};
    bool wasPending_[2] = {false, false};
};

bool WriteAll(int fd, std::string_view bytes) {
    const SignalsHeld held;
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = tWriteHook ? tWriteHook(fd, data, left) : ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A regular file the user may replace: some write permission is set (root would otherwise
// replace a write-protected document silently) and the system grants writing.
bool MayReplace(int dir, const std::string& name, const struct stat& st) {
    if ((st.st_mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return ::faccessat(dir, name.c_str(), W_OK, AT_EACCESS) == 0;
}

// The part of the target's name in its temporary and left-over files: cut so that the
// temporary name never grows past what the file system allows for the target.
std::string TemporaryPrefix(const std::string& name) {
    std::string prefix(1, '.');
    prefix.append(name, 0, std::min<std::size_t>(name.size(), 64));
    prefix.push_back('.');
    return prefix;
}

unsigned long long RandomNumber() {
    unsigned long long value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value))
        return value;
    static std::atomic<unsigned long long> counter{0};
    return (static_cast<unsigned long long>(::getpid()) << 32) ^ counter.fetch_add(0x9E3779B97F4A7C15ull);
}

// Removes the temporary files an earlier save of the same target left when its process was
// killed: ".NAME.PID.ANY.tmp" of a process that no longer runs.
void RemoveLeftovers(int dir, const std::string& name) {
    const int copy = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return;
    DIR* folder = ::fdopendir(copy);
    if (!folder) {
        ::close(copy);
        return;
    }
    const std::string prefix = TemporaryPrefix(name);
    const std::string suffix = ".tmp";
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view n = entry->d_name;
        if (n.size() <= prefix.size() + suffix.size() || n.substr(0, prefix.size()) != prefix ||
            n.substr(n.size() - suffix.size()) != suffix)
            continue;
        const std::string_view middle = n.substr(prefix.size(), n.size() - prefix.size() - suffix.size());
        const std::size_t dot = middle.find('.');
        if (dot == 0 || dot == std::string_view::npos || middle.find('.', dot + 1) != std::string_view::npos)
            continue;
        long pid = 0;
        bool digits = dot <= 9;
        for (std::size_t i = 0; i < dot && digits; ++i) {
            digits = middle[i] >= '0' && middle[i] <= '9';
            pid = pid * 10 + (middle[i] - '0');
        }
        if (!digits || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue; // its process still runs (or belongs to someone else)
        stale.emplace_back(n);
    }
    ::closedir(folder);
    for (const std::string& n : stale) {
        struct stat st {};
        if (::fstatat(dir, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            (void)::unlinkat(dir, n.c_str(), 0);
    }
}

// Creates the temporary file beside `name` in the open folder `dir` (O_EXCL with a random
// name, never through a link) and writes, flushes and closes it.
FileStatus WriteTemporary(int dir, const std::string& name, const std::string& path, const struct stat* old,
                          std::string_view bytes, std::string& temp) {
    RemoveLeftovers(dir, name);
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp =
            TemporaryPrefix(name) + Format("%ld.%016llx.tmp", static_cast<long>(::getpid()), RandomNumber());
        fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        temp.clear();
        return Fail(path, "不能在其文件夹中建立临时文件", errno);
    }
    Descriptor file(fd);
    // The replacement keeps the permissions of the file it replaces.
    if (old)
        (void)::fchmod(fd, old->st_mode & 07777);

    auto abandon = [&](const char* what) {
        const int error = errno;
        file.Close();
        ::unlinkat(dir, temp.c_str(), 0);
        temp.clear();
        return Fail(path, what, error);
    };
    if (!WriteAll(fd, bytes))
        return abandon("写入失败");
    if (::fsync(fd) != 0)
        return abandon("写入磁盘失败");
    if (!file.Close()) {
        const int error = errno;
        ::unlinkat(dir, temp.c_str(), 0);
        temp.clear();
        return Fail(path, "写入失败", error);
    }
    return FileStatus::Success();
}

// Opens a pipe or character device found at `name` for writing and makes sure it is still
// the file that was looked at; -1 with `failure` set otherwise.
int OpenSpecial(int dir, const std::string& name, int followFlag, const struct stat& seen,
                const std::string& path, FileStatus& failure) {
    const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | followFlag);
    if (fd < 0) {
        failure = Fail(path, "不能打开", errno);
        return -1;
    }
    struct stat now {};
    if (::fstat(fd, &now) != 0 || !SameFile(now, seen)) {
        ::close(fd);
        failure = Refuse(path, "文件在保存时被换掉了");
        return -1;
    }
    return fd;
}

// A socket of the local machine, connected; -1 with `failure` set otherwise.
int ConnectSocket(const std::string& socketPath, const std::string& path, FileStatus& failure) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path) {
        failure = Fail(path, "不能连接套接字", ENAMETOOLONG);
        return -1;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        failure = Fail(path, "不能连接套接字", errno);
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        failure = Fail(path, "不能连接套接字", errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

FileWriteHook SetFileWriteHook(FileWriteHook hook) {
    FileWriteHook previous = std::move(tWriteHook);
    tWriteHook = std::move(hook);
    return previous;
}

FileStatus CreateFileExclusively(const std::string& path, std::string_view bytes) {
    const PathParts parts = Split(path);
    Descriptor folder(::open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.ok())
        return Fail(path, "不能打开其文件夹", errno);
    Descriptor file(::openat(folder.get(), parts.name.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.ok())
        return Fail(path, "不能新建", errno);
    if (!WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.Close()) {
        const int error = errno;
        (void)::unlinkat(folder.get(), parts.name.c_str(), 0);
        return Fail(path, "写入失败", error);
    }
    return FileStatus::Success();
}

StagedFile::StagedFile() = default;

StagedFile::~StagedFile() {
    Abandon();
}

void StagedFile::Abandon() {
    if (!temp_.empty())
        (void)::unlinkat(dir_, temp_.c_str(), 0);
    temp_.clear();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (dir_ >= 0)
        ::close(dir_);
    dir_ = -1;
    bytes_.clear();
}

FileStatus StagedFile::StageInPlace(int fd, std::string_view bytes) {
    fd_ = fd;
    bytes_.assign(bytes);
    return FileStatus::Success();
}

FileStatus StagedFile::StageReplacement(int dir, const std::string& name, const struct stat* old,
                                        std::string_view bytes) {
    dir_ = dir;
    name_ = name;
    return WriteTemporary(dir_, name_, path_, old, bytes, temp_);
}

FileStatus StagedFile::Stage(const std::string& path, std::string_view bytes, Target target) {
    Abandon();
    path_ = path;
    if (path.empty())
        return FileStatus::Failure("无法保存文件：没有文件名");
    const PathParts parts = Split(path);
    if (parts.name.empty() || parts.name == "." || parts.name == "..")
        return Fail(path, "不能写入", EISDIR);
    const int dir = ::open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return Fail(path, "不能在其文件夹中建立临时文件", errno);
    Descriptor folder(dir);

    FileStatus failure;
    struct stat st {};
    if (::fstatat(dir, parts.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return Fail(path, "不能查看该文件", errno);
        return StageReplacement(folder.Release(), parts.name, nullptr, bytes);
    }
    if (target == Target::Own && S_ISLNK(st.st_mode))
        return Refuse(path, "它是一个符号链接, 程序自己的附属文件不跟随链接写入");
    if (target == Target::Own && S_ISDIR(st.st_mode))
        return Fail(path, "不能写入", EISDIR);
    if (target == Target::Own && !S_ISREG(st.st_mode))
        return Refuse(path, "它不是普通文件, 不会写入");
    if (S_ISLNK(st.st_mode))
        return StageThroughLink(dir, parts.name, st, bytes);
    if (S_ISREG(st.st_mode)) {
        if (!MayReplace(dir, parts.name, st))
            return Fail(path, "文件是只读的", errno);
        return StageReplacement(folder.Release(), parts.name, &st, bytes);
    }
    if (S_ISDIR(st.st_mode))
        return Fail(path, "不能写入", EISDIR);
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
        const int fd = OpenSpecial(dir, parts.name, O_NOFOLLOW, st, path, failure);
        return fd < 0 ? failure : StageInPlace(fd, bytes);
    }
    if (S_ISSOCK(st.st_mode)) {
        const int fd = ConnectSocket(path, path, failure);
        return fd < 0 ? failure : StageInPlace(fd, bytes);
    }
    return Refuse(path, "它是块设备, 不会写入");
}

// The target is a symbolic link. The kernel follows it; only a regular file in a folder the
// user may write, or a pipe, device or socket, is written.
FileStatus StagedFile::StageThroughLink(int dir, const std::string& name, const struct stat& link,
                                        std::string_view bytes) {
    const std::string& path = path_;
    // The rule of the kernel's link protection, kept also where it is switched off: a link in
    // a sticky folder everyone may write is followed only when it belongs to this user or to
    // the folder's owner; anyone may plant one there.
    struct stat folder {};
    if (::fstat(dir, &folder) != 0)
        return Fail(path, "不能查看其文件夹", errno);
    if ((folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH) && link.st_uid != ::geteuid() &&
        link.st_uid != folder.st_uid)
        return Fail(path, "共享文件夹中别人的符号链接不会被跟随", EACCES);
    Descriptor target(::openat(dir, name.c_str(), O_PATH | O_CLOEXEC));
    if (!target.ok()) {
        if (errno == ENOENT)
            return Refuse(path, "它是一个指向不存在的文件的符号链接");
        return Fail(path, "不能跟随符号链接", errno);
    }
    struct stat st {
    }, again{};
    if (::fstat(target.get(), &st) != 0)
        return Fail(path, "不能查看该文件", errno);
    if (::fstatat(dir, name.c_str(), &again, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(again, link))
        return Refuse(path, "符号链接在保存时被换掉了");
    if (S_ISDIR(st.st_mode))
        return Fail(path, "不能写入", EISDIR);
    FileStatus failure;
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
        const int fd = OpenSpecial(dir, name, 0, st, path, failure);
        return fd < 0 ? failure : StageInPlace(fd, bytes);
    }
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return Fail(path, "不能跟随符号链接", errno);
    if (S_ISSOCK(st.st_mode)) {
        const int fd = ConnectSocket(resolved, path, failure);
        return fd < 0 ? failure : StageInPlace(fd, bytes);
    }
    if (!S_ISREG(st.st_mode))
        return Refuse(path, "它指向的不是普通文件, 不会写入");

    const PathParts real = Split(resolved);
    Descriptor realDir(::open(real.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!realDir.ok())
        return Fail(path, "不能打开链接所指文件的文件夹", errno);
    struct stat now {};
    if (::fstatat(realDir.get(), real.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(now, st))
        return Refuse(path, "符号链接所指的文件在保存时被换掉了");
    if (::faccessat(realDir.get(), ".", W_OK, AT_EACCESS) != 0)
        return Fail(path, "链接所指文件的文件夹不能写入", errno);
    if (!MayReplace(realDir.get(), real.name, now))
        return Fail(path, "文件是只读的", errno);
    return StageReplacement(realDir.Release(), real.name, &now, bytes);
}

FileStatus StagedFile::Commit() {
    if (fd_ >= 0) {
        // A pipe, a terminal, another character device or a socket takes the bytes where it is.
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags >= 0 && (flags & O_NONBLOCK))
            (void)::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
        FileStatus status;
        if (!WriteAll(fd_, bytes_))
            status = Fail(path_, "写入失败", errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && status)
            status = Fail(path_, "写入失败", errno);
        Abandon();
        return status;
    }
    if (temp_.empty())
        return Refuse(path_, "没有准备好的内容");
    if (::renameat(dir_, temp_.c_str(), dir_, name_.c_str()) != 0) {
        const FileStatus failed = Fail(path_, "不能替换原文件", errno);
        Abandon();
        return failed;
    }
    temp_.clear();
    // Make the rename itself durable; a failure here no longer endangers either file.
    (void)::fsync(dir_);
    Abandon();
    return FileStatus::Success();
}

} // namespace zelvin
