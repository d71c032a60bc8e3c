#pragma once
#include <string>

namespace zelvin {

// An advisory lock on the folder of a document, held while it lives: a save holds it
// exclusively while it stages and puts in place the document, its companion and its report;
// an open holds it shared while it reads the document and its companion. So two saves of one
// document never interleave, and a reader never takes the document of one save with the
// companion of another. Where the folder cannot be locked (no permission, a file system
// without locks) the operation goes on unlocked: the companion's record of the document it
// belongs to still keeps a mismatched pair apart.
class FolderLock {
  public:
    enum class Mode { Shared, Exclusive };
    FolderLock(const std::string& documentPath, Mode mode);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

} // namespace zelvin
