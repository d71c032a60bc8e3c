#include "document/io/UserDataFolder.h"

#include "document/ProductNames.h"

#include <cstdlib>
#include <filesystem>

namespace zelvin {

DataFileStatus PrepareUserDataFolder(const std::string& folderWithSlash,
                                     const std::string& shippedRecentList) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder(folderWithSlash);
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return {DataFileState::notWritten,
                "无法建立用户数据文件夹 <" + folderWithSlash + ">: " + ec.message()};
    const fs::path recent = folder / "RecentM.txt";
    if (fs::exists(recent, ec) || !fs::exists(shippedRecentList, ec))
        return {};
    fs::copy_file(shippedRecentList, recent, fs::copy_options::skip_existing, ec);
    if (ec)
        return {DataFileState::notWritten,
                "无法把 RecentM.txt 复制到 <" + folderWithSlash + ">: " + ec.message()};
    // The shipped copy may be read-only; the user's own copy must be writable.
    fs::permissions(recent, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    return {};
}

std::string UserDataFolderIn(const std::string& dataHome) {
    return dataHome + "/" + std::string(kUserDataFolderName) + "/";
}

std::string OldUserDataFolderIn(const std::string& dataHome) {
    return dataHome + "/" + std::string(kOrganisationName) + "/" + std::string(kApplicationName) + "/";
}

DataFileStatus MoveOldUserData(const std::string& oldFolderWithSlash, const std::string& newFolderWithSlash) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path from(oldFolderWithSlash), to(newFolderWithSlash);
    if (!fs::is_directory(fs::symlink_status(from, ec)))
        return {};
    fs::create_directories(to, ec);
    if (ec || !fs::is_directory(to, ec))
        return {DataFileState::notWritten,
                "无法建立用户数据文件夹 <" + newFolderWithSlash + ">: " + ec.message()};
    DataFileStatus status;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError) || entry.is_symlink(fileError))
            continue;
        const fs::path target = to / entry.path().filename();
        if (fs::exists(fs::symlink_status(target, fileError)))
            continue; // the new folder's own file wins; the old one stays where it is
        fs::rename(entry.path(), target, fileError);
        if (fileError) { // another file system: copy, then remove the old file
            fileError.clear();
            fs::copy_file(entry.path(), target, fs::copy_options::none, fileError);
            if (!fileError)
                fs::remove(entry.path(), fileError);
        }
        if (fileError && status.ok())
            status = {DataFileState::notWritten, "无法把 <" + entry.path().string() + "> 移到 <" +
                                                     newFolderWithSlash + ">: " + fileError.message()};
    }
    if (ec && status.ok())
        status = {DataFileState::notWritten,
                  "无法读取旧的用户数据文件夹 <" + oldFolderWithSlash + ">: " + ec.message()};
    // Only empty folders are removed (fs::remove refuses a folder that is not).
    std::error_code ignored;
    fs::remove(from, ignored);
    if (!ignored)
        fs::remove(from.parent_path().parent_path(), ignored);
    return status;
}

std::string DefaultUserDataFolder() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        return {};
    const std::string folder = UserDataFolderIn(base), old = OldUserDataFolderIn(base);
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec) && std::filesystem::is_directory(old, ec))
        return old;
    return folder;
}

} // namespace zelvin
