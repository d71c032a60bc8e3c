#include "document/io/AtomicFile.h"

#include "document/io/StagedFile.h"

#include <sys/stat.h>

namespace zelvin {

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
    StagedFile file;
    if (FileStatus staged = file.Stage(path, bytes); !staged)
        return staged;
    return file.Commit();
}

bool SameExistingFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace zelvin
