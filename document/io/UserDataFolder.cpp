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

std::string DefaultUserDataFolder() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        return {};
    return base + "/" + std::string(kOrganisationName) + "/" + std::string(kApplicationName) + "/";
}

} // namespace zelvin
