#pragma once
#include <cstddef>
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

// Length of the longest prefix of a GBK text that has at most maxBytes bytes and does not
// split a double-byte character, so a name cut to fit its field stays valid GBK.
std::size_t GbkPrefixLength(std::string_view gbk, std::size_t maxBytes);

// Copies a GBK text into a fixed NUL-terminated field, keeping at most maxBytes bytes and never
// splitting a double-byte character; the rest of the field is zeroed.
void CopyGbkField(char* field, std::size_t fieldSize, std::string_view gbk, std::size_t maxBytes);

} // namespace zelvin
