#include "platform/Gbk.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace zelvin {

namespace {

// One conversion with iconv; `replacement` is written for every byte sequence that the
// source code page does not accept or the target code page cannot represent.
std::string Convert(std::string_view in, const char* to, const char* from, std::string_view replacement,
                    bool sourceIsUtf8) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter: keep the printable ASCII, replace everything else.
        for (unsigned char c : in)
            out += (c < 0x80) ? std::string(1, static_cast<char>(c)) : std::string(replacement);
        return out;
    }
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (r != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ (invalid or unrepresentable) or EINVAL (cut sequence at the end): replace one
        // source character and go on.
        out += replacement;
        size_t skip = 1;
        if (sourceIsUtf8 && errno == EILSEQ) {
            // Skip a whole UTF-8 character when the sequence itself is well formed but has no
            // GBK form, so one character gives one replacement.
            unsigned char lead = static_cast<unsigned char>(*src);
            size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            bool wellFormed = len <= srcLeft;
            for (size_t i = 1; wellFormed && i < len; ++i)
                wellFormed = (static_cast<unsigned char>(src[i]) & 0xC0) == 0x80;
            if (wellFormed)
                skip = len;
        }
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    iconv_close(cd);
    return out;
}

} // namespace

std::string GbkToUtf8(std::string_view gbk) {
    return Convert(gbk, "UTF-8", "CP936", "\xEF\xBF\xBD", false);
}

std::string Utf8ToGbk(std::string_view utf8) {
    return Convert(utf8, "CP936", "UTF-8", "?", true);
}

std::string_view FieldText(const char* field, std::size_t size) {
    const void* nul = std::memchr(field, 0, size);
    return std::string_view(field, nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : size);
}

std::size_t GbkPrefixLength(std::string_view gbk, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < gbk.size()) {
        unsigned char c = static_cast<unsigned char>(gbk[i]);
        std::size_t len = (c >= 0x81 && c <= 0xFE && i + 1 < gbk.size()) ? 2 : 1;
        if (i + len > maxBytes)
            break;
        i += len;
    }
    return i;
}

void CopyGbkField(char* field, std::size_t fieldSize, std::string_view gbk, std::size_t maxBytes) {
    if (fieldSize == 0)
        return;
    std::memset(field, 0, fieldSize);
    if (maxBytes > fieldSize - 1)
        maxBytes = fieldSize - 1;
    // A text that carries a NUL ends there, as in the record.
    std::size_t nul = gbk.find('\0');
    if (nul != std::string_view::npos)
        gbk = gbk.substr(0, nul);
    std::size_t n = GbkPrefixLength(gbk, maxBytes);
    if (n > 0) // an empty view may have no data pointer at all
        std::memcpy(field, gbk.data(), n);
}

} // namespace zelvin
