#include "document/io/InputFile.h"

#include "platform/Format.h"
#include "platform/SystemErrorText.h"

#include <cerrno>
#include <fcntl.h>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvin {

namespace {

thread_local FileReadHook tReadHook;

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return nullptr; // said as the system says it
    if (S_ISFIFO(mode))
        return "这是一个命名管道, 不是普通文件";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "这是一个设备, 不是普通文件";
    if (S_ISSOCK(mode))
        return "这是一个套接字, 不是普通文件";
    return "不是普通文件";
}

ssize_t ReadSome(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = tReadHook ? tReadHook(fd, data, size) : ::read(fd, data, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

} // namespace

// Reads the descriptor in blocks of 64 KiB.
class InputFile::Buffer : public std::streambuf {
  public:
    explicit Buffer(int fd) : fd_(fd) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const ssize_t n = ReadSome(fd_, data_, sizeof data_);
        if (n <= 0)
            return traits_type::eof();
        setg(data_, data_, data_ + n);
        return traits_type::to_int_type(*gptr());
    }

  private:
    int fd_;
    char data_[65536];
};

FileReadHook SetFileReadHook(FileReadHook hook) {
    FileReadHook previous = std::move(tReadHook);
    tReadHook = std::move(hook);
    return previous;
}

InputFile::InputFile() = default;

InputFile::~InputFile() {
    stream_.reset();
    buffer_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

FileStatus InputFile::Open(const std::string& path, bool followLinks) {
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    error_ = fd < 0 ? errno : 0;
    if (fd < 0 && error_ == ELOOP && !followLinks)
        return FileStatus::Failure(Format("无法打开文件“%s”：它是一个符号链接", path.c_str()));
    if (fd < 0)
        return FileStatus::Failure(
            Format("无法打开文件“%s”：%s", path.c_str(), SystemErrorText(errno).c_str()));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error_ = errno;
        ::close(fd);
        return FileStatus::Failure(
            Format("无法打开文件“%s”：%s", path.c_str(), SystemErrorText(error_).c_str()));
    }
    if (!S_ISREG(st.st_mode)) {
        error_ = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        const char* kind = KindOf(st.st_mode);
        return FileStatus::Failure(
            Format("无法打开文件“%s”：%s", path.c_str(), kind ? kind : SystemErrorText(EISDIR).c_str()));
    }
    // A regular file never blocks; the flag is cleared so reads behave as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
    return FileStatus::Success();
}

bool InputFile::ReadUpTo(std::size_t limit, std::string& bytes, bool& more) {
    bytes.clear();
    more = false;
    const std::size_t expected = size_ < limit ? static_cast<std::size_t>(size_) : limit;
    bytes.reserve(expected);
    char block[65536];
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof block, limit - bytes.size());
        const ssize_t n = ReadSome(fd_, block, want);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(block, static_cast<std::size_t>(n));
    }
    char probe;
    const ssize_t n = ReadSome(fd_, &probe, 1);
    if (n < 0)
        return false;
    more = n > 0;
    return true;
}

std::istream& InputFile::stream() {
    if (!stream_) {
        buffer_ = std::make_unique<Buffer>(fd_);
        stream_ = std::make_unique<std::istream>(buffer_.get());
    }
    return *stream_;
}

} // namespace zelvin
