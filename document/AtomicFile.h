#pragma once
#include "document/FileStatus.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace zelvin {

// Replaces the file at `path` with `bytes` so that the old file stays as it was on any
// failure: the bytes go to a temporary file in the same folder, which is flushed to the disk
// and then renamed over the target. A failure message names the path and the reason.
FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

// The low-level write used for the temporary file (same contract as POSIX write). Tests
// install one per thread to make a write fail part-way; an empty hook restores ::write.
using FileWriteHook = std::function<ssize_t(int fd, const char* data, std::size_t size)>;
FileWriteHook SetFileWriteHook(FileWriteHook hook);

} // namespace zelvin
