#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace zelvin {

namespace {

const char* ChineseCause(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "没有权限";
    case ENOSPC:
    case EDQUOT:
        return "磁盘空间不足";
    case EROFS:
        return "文件系统是只读的";
    case EFBIG:
        return "文件超过允许的大小";
    case ENOENT:
        return "文件或文件夹不存在";
    case EISDIR:
        return "这是一个文件夹";
    case ENOTDIR:
        return "路径中有一部分不是文件夹";
    case ENXIO:
    case ENODEV:
        return "不是普通文件";
    case ELOOP:
        return "符号链接不能跟随";
    case EPIPE:
        return "读取的一方已关闭";
    case EIO:
        return "读写设备出错";
    case ENAMETOOLONG:
        return "文件名太长";
    default:
        return nullptr;
    }
}

} // namespace

std::string SystemErrorText(int error) {
    const std::string system = std::strerror(error);
    const char* cause = ChineseCause(error);
    return cause ? std::string(cause) + "（" + system + "）" : system;
}

} // namespace zelvin
