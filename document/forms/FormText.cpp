#include "document/forms/FormText.h"

#include "document/io/DataFileStatus.h"
#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace zelvin {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text without its leading and trailing blanks and tabs.
std::string_view Trimmed(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && IsBlank(text[b]))
        ++b;
    std::size_t e = text.size();
    while (e > b && IsBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

} // namespace

std::string FormatFloatField(float value) {
    return Format("%.6g", static_cast<double>(value));
}

bool ParseFloatField(std::string_view text, float& value) {
    std::string_view t = Trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    float parsed = 0;
    const char* first = t.data() + numberStart;
    const char* last = t.data() + t.size();
    auto r = std::from_chars(first, last, parsed, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(parsed))
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

bool ParseIntField(std::string_view text, int& value) {
    std::string_view t = Trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    if (i == t.size())
        return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (!IsDigit(t[k]))
            return false;
    long long parsed = 0;
    auto r = std::from_chars(t.data() + i, t.data() + t.size(), parsed);
    if (r.ec != std::errc())
        return false;
    if (negative)
        parsed = -parsed;
    if (parsed < -2147483648LL || parsed > 2147483647LL)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

std::string NotANumberMessage() {
    return "请输入一个数。";
}
std::string NotAnIntegerMessage() {
    return "请输入一个整数。";
}

std::string FloatRangeMessage(float low, float high) {
    return Format("请输入一个介于 %s 和 %s 之间的数。", FormatFloatField(low).c_str(),
                  FormatFloatField(high).c_str());
}

std::string IntRangeMessage(int low, int high) {
    return Format("请输入一个介于 %d 和 %d 之间的整数。", low, high);
}

std::string TooManyCharactersMessage(int maxChars) {
    return Format("请输入不超过 %d 个字符。", maxChars);
}

std::size_t Utf8CharacterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace zelvin
