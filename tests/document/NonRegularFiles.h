#pragma once
// Files that are not regular files, made in a scratch folder: a FIFO or a socket with a reader
// on a thread of its own, and a character device node like the null device.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace zelvin::testing {

inline std::string ReadToEnd(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// A FIFO at `path` whose reader collects everything written into it until the writer closes.
class FifoReader {
  public:
    explicit FifoReader(std::string path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0644) == 0;
        // A second name of the FIFO elsewhere, to release the reader even when a faulty
        // writer has replaced the first name by a regular file.
        std::string folder = "/tmp/zelvin-fifo-XXXXXX";
        if (made_ && ::mkdtemp(folder.data())) {
            spareFolder_ = folder;
            spare_ = folder + "/fifo";
            if (::link(path_.c_str(), spare_.c_str()) != 0)
                spare_ = path_;
        } else {
            spare_ = path_;
        }
        if (made_)
            thread_ = std::thread([this] {
                const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0) {
                    bytes_ = ReadToEnd(fd);
                    ::close(fd);
                }
            });
    }
    ~FifoReader() {
        Take();
        if (!spareFolder_.empty()) {
            ::unlink(spare_.c_str());
            ::rmdir(spareFolder_.c_str());
        }
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    bool made() const { return made_; }
    // What was read; a reader still waiting for a writer is released first.
    std::string Take() {
        if (thread_.joinable()) {
            const int fd = ::open(spare_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            thread_.join();
        }
        return bytes_;
    }
    // What was read once the writer has closed (the writer must have finished).
    std::string Wait() {
        if (thread_.joinable())
            thread_.join();
        return bytes_;
    }

  private:
    std::string path_;
    std::string spare_;
    std::string spareFolder_;
    bool made_ = false;
    std::string bytes_;
    std::thread thread_;
};

// A listening socket at `path` that reads one connection to its end.
class SocketReader {
  public:
    explicit SocketReader(std::string path) : path_(std::move(path)) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (listener_ < 0 || path_.size() >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 1) != 0)
            return;
        made_ = true;
        thread_ = std::thread([this] {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                bytes_ = ReadToEnd(fd);
                ::close(fd);
            }
        });
    }
    ~SocketReader() {
        if (thread_.joinable()) {
            ::shutdown(listener_, SHUT_RDWR);
            thread_.join();
        }
        if (listener_ >= 0)
            ::close(listener_);
    }
    SocketReader(const SocketReader&) = delete;
    SocketReader& operator=(const SocketReader&) = delete;
    bool made() const { return made_; }
    std::string Wait() {
        if (thread_.joinable())
            thread_.join();
        return bytes_;
    }

  private:
    std::string path_;
    int listener_ = -1;
    bool made_ = false;
    std::string bytes_;
    std::thread thread_;
};

// A character device node with the numbers of the null device; false with the reason when
// this process may not make device nodes.
inline bool MakeNullDevice(const std::string& path, std::string& why) {
    if (::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        why = std::string("mknod: ") + std::strerror(errno);
        return false;
    }
    return true;
}

inline bool IsKind(const std::string& path, mode_t kind) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

} // namespace zelvin::testing
