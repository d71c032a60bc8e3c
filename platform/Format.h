#pragma once
#include <string>

namespace zelvin {

// printf-style formatting into a std::string (widths count bytes, as printf does).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace zelvin
