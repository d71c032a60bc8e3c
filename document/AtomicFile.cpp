#include "document/AtomicFile.h"

#include "platform/Format.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvin {

namespace {

thread_local FileWriteHook tWriteHook;

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

FileStatus Fail(const std::string& path, const char* what, int error) {
    return FileStatus::Failure(Format("无法保存文件 %s：%s（%s）", path.c_str(), what, std::strerror(error)));
}

// Creates a new, unused temporary file beside the target; the name starts with a dot so a
// file left by a crash is hidden from the file dialogs.
int CreateTemporary(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(path);
    const auto slash = path.find_last_of('/');
    // Part of the target's name helps to recognise a left-over file; cut so that the
    // temporary name never grows past what the file system allows for the target.
    const std::string base = (slash == std::string::npos ? path : path.substr(slash + 1)).substr(0, 64);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = Format("%s/.%s.%ld.%u.tmp", folder.c_str(), base.c_str(), static_cast<long>(getpid()),
                          counter.fetch_add(1));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string ResolveLink(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path : resolved.string();
}

bool WriteAll(int fd, std::string_view bytes) {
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

} // namespace

FileWriteHook SetFileWriteHook(FileWriteHook hook) {
    FileWriteHook previous = std::move(tWriteHook);
    tWriteHook = std::move(hook);
    return previous;
}

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return FileStatus::Failure("无法保存文件：没有文件名");
    // Saving through a symbolic link replaces the file it points to, not the link.
    const std::string target = ResolveLink(path);

    std::string tempPath;
    const int fd = CreateTemporary(target, tempPath);
    if (fd < 0)
        return Fail(path, "不能在其文件夹中建立临时文件", errno);

    // The replacement keeps the permissions of the file it replaces.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        (void)::fchmod(fd, old.st_mode & 07777);

    auto abandon = [&](const char* what) {
        const int error = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        return Fail(path, what, error);
    };
    if (!WriteAll(fd, bytes))
        return abandon("写入失败");
    if (::fsync(fd) != 0)
        return abandon("写入磁盘失败");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        return Fail(path, "写入失败", error);
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        return Fail(path, "不能替换原文件", error);
    }
    // Make the rename itself durable; a failure here no longer endangers either file.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return FileStatus::Success();
}

} // namespace zelvin
