#pragma once
#include <string>
#include <string_view>

namespace zelvin {

// Conversion between the GBK code page of every file (CP936) and the UTF-8 of the screen.
// Bytes that do not convert become a replacement character ("\xEF\xBF\xBD" in UTF-8, "?" in
// GBK); the conversion goes on after them, so nothing is cut silently.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// GBK text of a fixed-size NUL-terminated field (stops at the first NUL or at the end).
std::string_view FieldText(const char* field, std::size_t size);

} // namespace zelvin
