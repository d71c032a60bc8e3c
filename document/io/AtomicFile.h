#pragma once
#include "document/io/FileStatus.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace zelvin {

// Writes `bytes` to the file at `path` so that a regular file stays as it was on any failure:
// the bytes go to a new temporary file created in the target's folder (relative to an open
// descriptor of it, with a random name, never through a link), which is flushed to the disk
// and renamed over the target, keeping its permissions. Temporary files of the same target
// left by a killed process are removed first. What else the target may be:
// - a pipe, a character device or a socket: written where it is, not replaced;
// - a symbolic link: the kernel follows it; a link to a regular file replaces that file in its
//   own folder (when the user may write there), a link to a pipe or device writes to it;
// - a write-protected regular file, a folder, a block device, a dangling link: refused.
// A failure message names the path and the reason.
FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

// Creates a new file at `path` holding `bytes` (O_EXCL, O_NOFOLLOW): nothing that exists
// there, a link included, is ever written. A failure leaves no file and names the reason.
FileStatus CreateFileExclusively(const std::string& path, std::string_view bytes);

// Whether both paths name one existing file (links followed): an output that would destroy
// an input is refused by its caller.
bool SameExistingFile(const std::string& a, const std::string& b);

// The low-level write used for the temporary file (same contract as POSIX write). Tests
// install one per thread to make a write fail part-way; an empty hook restores ::write.
using FileWriteHook = std::function<ssize_t(int fd, const char* data, std::size_t size)>;
FileWriteHook SetFileWriteHook(FileWriteHook hook);

} // namespace zelvin
