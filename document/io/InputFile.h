#pragma once
// A file opened for reading that is known to be a regular file. It is opened without
// blocking (a FIFO or a device given by mistake would otherwise wait forever for a writer)
// and checked with fstat on the descriptor it was opened with, which every read then uses.
#include "document/io/FileStatus.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <sys/types.h>

namespace zelvin {

// The low-level read of every InputFile (same contract as POSIX read). Tests install one per
// thread to change a file part-way through its read; an empty hook restores ::read.
using FileReadHook = std::function<ssize_t(int fd, char* data, std::size_t size)>;
FileReadHook SetFileReadHook(FileReadHook hook);

class InputFile {
  public:
    InputFile();
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens `path`. A failure's message names the path and says why, in Chinese with the
    // system's text ("无法打开文件“PATH”：…"); anything but a regular file is refused. With
    // `followLinks` false a symbolic link is refused too (error() is ELOOP then).
    FileStatus Open(const std::string& path, bool followLinks = true);
    // The errno of a failed Open: ENOENT when there is no such file, ENXIO when the path is
    // not a regular file.
    int error() const { return error_; }
    // The size fstat gave when the file was opened.
    std::uint64_t size() const { return size_; }

    // Reads from the current position to the end, but never more than `limit` bytes; `more`
    // tells whether bytes beyond the limit remain. False (errno set) on a read error.
    bool ReadUpTo(std::size_t limit, std::string& bytes, bool& more);
    // The rest of the file as a buffered stream.
    std::istream& stream();

  private:
    class Buffer;
    int fd_ = -1;
    int error_ = 0;
    std::uint64_t size_ = 0;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::istream> stream_;
};

} // namespace zelvin
