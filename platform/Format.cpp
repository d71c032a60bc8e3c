/*
 * Formats into a stack buffer and repeats the work in the string itself only when the result does
 * not fit.
 */
#include "platform/Format.h"

#include <cstdarg>
#include <cstdio>

namespace zelvin {

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    if (n < 0) {
        va_end(copy);
        return out;
    }
    if (static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else {
        // One byte more for the NUL that vsnprintf writes: 600 characters take 601 bytes, cut back
        // to 600 afterwards.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, copy);
        out.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    return out;
}

} // namespace zelvin
