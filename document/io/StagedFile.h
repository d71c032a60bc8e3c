#pragma once
// A file written in two steps, so that two files can be replaced nearly together: Stage
// writes the bytes completely into a temporary file beside the target (or, for a pipe, a
// device or a socket, opens it), Commit renames the temporary file over the target (or writes
// the bytes there). An uncommitted stage is undone by Abandon or the destructor, leaving the
// target as it was. The rules of WriteFileAtomically (document/io/AtomicFile.h) apply.
#include "document/io/FileStatus.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace zelvin {

class StagedFile {
  public:
    StagedFile();
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // What the target may be. A file the user named is treated as WriteFileAtomically says; a
    // file the program names for itself beside a document (the companion, the text report) is only ever a
    // regular file or absent: a link, a pipe, a device, a socket or a folder there is refused.
    enum class Target { Named, Own };

    FileStatus Stage(const std::string& path, std::string_view bytes, Target target = Target::Named);
    FileStatus Commit();
    void Abandon();

  private:
    FileStatus StageThroughLink(int dir, const std::string& name, const struct stat& link,
                                std::string_view bytes);
    FileStatus StageReplacement(int dir, const std::string& name, const struct stat* old,
                                std::string_view bytes);
    FileStatus StageInPlace(int fd, std::string_view bytes);

    std::string path_;
    int dir_ = -1;     // the target's folder, for a replacement
    std::string name_; // the target's name in it
    std::string temp_; // the written temporary file, until renamed
    int fd_ = -1;      // a pipe, device or socket, written at Commit
    std::string bytes_;
};

} // namespace zelvin
