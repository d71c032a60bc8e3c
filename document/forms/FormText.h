#pragma once
#include "platform/Gbk.h"
#include <cstddef>
#include <string>
#include <string_view>

namespace zelvin {

// Texts of the dialog forms: how numbers are shown in and read back from edit boxes, the
// standard refusal messages, and cutting GBK texts into fixed record fields.

// A float as a box shows it: six significant digits ("%.6g").
std::string FormatFloatField(float value);
// Reads a float box: optional blanks, an optional sign, a decimal number with an optional
// exponent, optional blanks, nothing else. Values that do not fit a float are refused.
bool ParseFloatField(std::string_view text, float& value);
// Reads an int box: optional blanks, an optional sign, digits, optional blanks.
bool ParseIntField(std::string_view text, int& value);

// The standard messages of a refused box (UTF-8).
std::string NotANumberMessage();                      // "请输入一个数。"
std::string NotAnIntegerMessage();                    // "请输入一个整数。"
std::string FloatRangeMessage(float low, float high); // "请输入一个介于 0 和 1 之间的数。"
std::string IntRangeMessage(int low, int high);       // "请输入一个介于 1 和 1000 之间的整数。"
std::string TooManyCharactersMessage(int maxChars);   // "请输入不超过 20 个字符。"

// Number of characters of a UTF-8 text.
std::size_t Utf8CharacterCount(std::string_view utf8);

} // namespace zelvin
