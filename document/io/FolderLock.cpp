#include "document/io/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zelvin {

FolderLock::FolderLock(const std::string& documentPath, Mode mode) {
    const auto slash = documentPath.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : documentPath.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    int result;
    do
        result = ::flock(fd, mode == Mode::Exclusive ? LOCK_EX : LOCK_SH);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

} // namespace zelvin
