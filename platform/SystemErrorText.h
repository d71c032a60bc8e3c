#pragma once
#include <string>

namespace zelvin {

// The reason of a failed system call for a Chinese message: the common causes in Chinese with
// the system's own text in brackets after it ("没有权限（Permission denied）"), any other
// cause as the system states it.
std::string SystemErrorText(int error);

} // namespace zelvin
