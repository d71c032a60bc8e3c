#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace zelvin {
namespace {

TEST(SystemErrorText, CommonCausesAreChineseWithTheSystemTextInBrackets) {
    const std::pair<int, const char*> cases[] = {
        {EACCES, "没有权限"},           {ENOSPC, "磁盘空间不足"},   {EROFS, "文件系统是只读的"},
        {ENOENT, "文件或文件夹不存在"}, {EISDIR, "这是一个文件夹"}, {ENXIO, "不是普通文件"},
        {EFBIG, "文件超过允许的大小"},
    };
    for (const auto& [error, chinese] : cases)
        EXPECT_EQ(SystemErrorText(error), std::string(chinese) + "（" + std::strerror(error) + "）");
    EXPECT_EQ(SystemErrorText(EBADF), std::strerror(EBADF));
}

} // namespace
} // namespace zelvin
