#pragma once
// A scratch folder on which real faults of the file system are staged: a small tmpfs that
// fills up part-way through a file, or a folder that cannot be written. Mounting needs root;
// the mounts are made in a mount namespace of this process's own, so no other process sees
// them and none outlives the test. Child processes (zelvin-cli) started afterwards share it.
#include "DocumentTestSupport.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace zelvin::testing {

class FaultFolder : public ScratchFolder {
  public:
    // The mount goes before the folder itself is removed by ScratchFolder.
    ~FaultFolder() {
        if (mounted_)
            ::umount2(path().c_str(), MNT_DETACH);
    }

    // Puts a tmpfs of `bytes` (rounded up to whole pages) on the folder. False, with the
    // reason in `why`, when this process may not mount.
    bool MountTmpfs(std::size_t bytes, std::string& why) {
        if (::geteuid() != 0) {
            why = "only root can mount a small file system here";
            return false;
        }
        if (!EnterPrivateMountNamespace(why))
            return false;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("zelvin-fault", path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why = std::string("mount tmpfs: ") + std::strerror(errno);
            return false;
        }
        mounted_ = true;
        return true;
    }

    // Makes the folder refuse new files: the tmpfs is mounted again read-only, or, for a
    // user other than root, the folder loses its write permission. False, with the reason,
    // when neither stops writes (root without the right to mount).
    bool MakeReadOnly(std::string& why) {
        if (::geteuid() == 0) {
            if (!mounted_ && !MountTmpfs(64 << 20, why))
                return false;
            if (::mount(nullptr, path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
                why = std::string("remount read-only: ") + std::strerror(errno);
                return false;
            }
            return true;
        }
        std::error_code ec;
        std::filesystem::permissions(
            path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec, ec);
        if (ec || ::access(path().c_str(), W_OK) == 0) {
            why = "this user may still write into the folder";
            return false;
        }
        return true;
    }
    bool mounted() const { return mounted_; }

  private:
    static bool EnterPrivateMountNamespace(std::string& why) {
        static int state = 0; // 0 not tried, 1 entered, -1 failed
        static std::string failure;
        if (state == 0) {
            if (::unshare(CLONE_NEWNS) != 0) {
                failure = std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
                state = -1;
            } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                failure = std::string("make / private: ") + std::strerror(errno);
                state = -1;
            } else {
                state = 1;
            }
        }
        why = failure;
        return state == 1;
    }

    bool mounted_ = false;
};

} // namespace zelvin::testing
