#pragma once
#include "document/io/FileStatus.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zelvin {

// The small JSON file beside a document, `<stem>.zelvin.json`, for the per-document data the
// fixed `.zld` layout has no room for (project fields, winter conditions, layer extras).
// On disk it is one UTF-8 JSON object with "format": 1; in memory the object holds every
// other key, including those this version does not know, which are written back unchanged.
class CompanionFile {
  public:
    static constexpr int kFormat = 1;
    // What a reader takes at most; far above what the program writes.
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxValues = 100000;
    static constexpr std::size_t kMaxStringBytes = 65536;

    // The companion of the document at `documentPath`: its name with a final ".zld" cut,
    // followed by ".zelvin.json".
    static std::string PathFor(const std::string& documentPath);
    // The name earlier versions gave it (the name cut at its first ".zld"), for a document
    // whose name ends in ".zld" when that differs from PathFor; else empty.
    static std::string LegacyPathFor(const std::string& documentPath);

    struct ReadResult {
        FileStatus status;        // failure: the file exists but cannot be used (message says why)
        nlohmann::json data;      // always an object; empty when absent or refused
        bool present = false;     // a file (usable or not) was found at the path
        bool newerFormat = false; // refused as written by a newer version: never replaced
    };

    // Reads the companion at `path`, never through a symbolic link. A missing file is a
    // success with an empty object. Depth, number of values and string lengths are bounded.
    static ReadResult Read(const std::string& path);
    // What Read makes of a file's text (`path` only names it in messages).
    static ReadResult Parse(std::string_view text, const std::string& path);

    // Writes `data` (an object; "format" is set by the writer) atomically to `path`.
    static FileStatus Write(const std::string& path, const nlohmann::json& data);

    // The bytes Write puts on disk: indented UTF-8, "format" first, a final newline.
    static std::string Serialize(const nlohmann::json& data);
};

} // namespace zelvin
