#include "document/TextFilter.h"

#include <algorithm>

namespace zelvin {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool MatchesFilter(std::string_view utf8Text, std::string_view utf8Filter) {
    const std::string_view filter = Trimmed(utf8Filter);
    if (filter.empty())
        return true;
    // Bytes of a multi-byte UTF-8 character are never ASCII letters, so folding bytewise
    // cannot make a match start inside a character.
    auto it = std::search(utf8Text.begin(), utf8Text.end(), filter.begin(), filter.end(),
                          [](char a, char b) { return Lower(a) == Lower(b); });
    return it != utf8Text.end();
}

} // namespace zelvin
