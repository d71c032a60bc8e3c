#pragma once
#include <string>
#include <utility>

namespace zelvin {

// Result of reading or writing a file: ok, or a message (UTF-8) that says which file and what
// went wrong.
struct FileStatus {
    bool ok = true;
    std::string message;

    static FileStatus Success() { return {}; }
    static FileStatus Failure(std::string text) { return FileStatus{false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

} // namespace zelvin
