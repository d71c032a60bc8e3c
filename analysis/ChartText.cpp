/*
 * Formats chart texts from printf-style patterns and turns minutes into clock times. FormatText
 * splits the pattern into single conversions, handles missing and non-finite arguments itself
 * through Pad, and passes the rest to PrintOne, which calls snprintf. Because each argument
 * carries its kind, a mismatch with the conversion letter is converted instead of reaching
 * snprintf as the wrong type.
 */
#include "analysis/ChartText.h"

#include "platform/Format.h"

#include <cmath>
#include <cstdio>

namespace zelvin {

namespace {

bool IsIntConversion(char c) {
    return c == 'd' || c == 'i' || c == 'o' || c == 'u' || c == 'x' || c == 'X' || c == 'c';
}
bool IsRealConversion(char c) {
    return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
}

// Pads a text to `width` characters, on the right when leftAlign is set.
std::string Pad(std::string_view text, int width, bool leftAlign) {
    std::string out;
    // Counting characters instead of bytes keeps columns aligned: "∞" takes three bytes but one
    // place, so a width of 6 adds five spaces.
    int missing = width - Utf8Length(text);
    if (!leftAlign && missing > 0)
        out.append(static_cast<size_t>(missing), ' ');
    out.append(text);
    if (leftAlign && missing > 0)
        out.append(static_cast<size_t>(missing), ' ');
    return out;
}

// Expects exactly one conversion, already stripped of length modifiers, because the value is
// passed as a plain int or double. Numeric output is cut off at 127 characters by the buffer.
std::string PrintOne(const std::string& conversion, const TextArg& arg) {
    char conv = conversion.back();
    char buf[128];
    if (IsIntConversion(conv)) {
        int v = arg.kind() == TextArg::Kind::Real ? static_cast<int>(arg.asReal()) : arg.asInt();
        std::snprintf(buf, sizeof buf, conversion.c_str(), v);
        return buf;
    }
    if (IsRealConversion(conv)) {
        double v = arg.kind() == TextArg::Kind::Int ? arg.asInt() : arg.asReal();
        std::snprintf(buf, sizeof buf, conversion.c_str(), v);
        return buf;
    }
    // %s
    std::string text(arg.asText());
    // The first snprintf call only measures, so a text of any length fits. The second writes its
    // terminator onto the string's own.
    std::string out(static_cast<size_t>(std::snprintf(nullptr, 0, conversion.c_str(), text.c_str())), '\0');
    std::snprintf(out.data(), out.size() + 1, conversion.c_str(), text.c_str());
    return out;
}

} // namespace

int Utf8Length(std::string_view text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string FormatText(std::string_view format, std::initializer_list<TextArg> args) {
    std::string out;
    auto next = args.begin();
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c != '%') {
            out.push_back(c);
            ++i;
            continue;
        }
        // An escaped percent sign consumes no argument.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        // Parse %[flags][width][.precision][length]conversion.
        size_t j = i + 1;
        bool leftAlign = false;
        // Only the minus flag matters to Pad; the other flags stay in the conversion text for
        // snprintf.
        while (j < format.size() && std::string_view("-+ #0").find(format[j]) != std::string_view::npos) {
            if (format[j] == '-')
                leftAlign = true;
            ++j;
        }
        int width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            width = width * 10 + (format[j++] - '0');
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9')
                ++j;
        }
        while (j < format.size() && std::string_view("hlLqjzt").find(format[j]) != std::string_view::npos)
            ++j;
        // When the pattern ends inside a conversion or the arguments run out, the whole remainder
        // is copied unchanged and parsing stops, so later "%%" pairs stay doubled too.
        if (j >= format.size() || next == args.end()) {
            out.append(format.substr(i));
            break;
        }
        char conv = format[j];
        std::string conversion(format.substr(i, j + 1 - i));
        // Drop length modifiers: the argument is passed as int or double.
        std::string clean;
        for (char s : conversion)
            if (std::string_view("hlLqjzt").find(s) == std::string_view::npos)
                clean.push_back(s);
        const TextArg& arg = *next++;
        // None is tested first, so it prints dashes whatever the conversion letter is.
        if (arg.kind() == TextArg::Kind::None) {
            out += Pad("--", width, leftAlign);
        } else if (arg.kind() == TextArg::Kind::Real && !std::isfinite(arg.asReal()) &&
                   (IsRealConversion(conv) || IsIntConversion(conv))) {
            double v = arg.asReal();
            out += Pad(std::isnan(v) ? "--" : (v > 0 ? "∞" : "-∞"), width, leftAlign);
        } else if (IsIntConversion(conv) || IsRealConversion(conv) || conv == 's') {
            out += PrintOne(clean, arg);
        } else {
            // An unsupported conversion is copied as written, yet it has already used up its
            // argument.
            out += conversion;
        }
        i = j + 1;
    }
    return out;
}

ClockParts ClockOf(float minutes) {
    ClockParts p;
    // No clock for a time that is not one (a damaged file): 00:00 rather than an undefined
    // conversion.
    if (!std::isfinite(minutes) || std::fabs(minutes) > 1.0e6f)
        return p;
    // Hours do not wrap at midnight: 1439.5 gives 23 and 59, while 1440 gives 24 and 0. Rounding
    // down keeps the minutes from reaching 60.
    p.hours = static_cast<int>(std::floor(minutes / 60.0f));
    p.minutes = static_cast<int>(std::floor(minutes - 60.0f * static_cast<float>(p.hours)));
    return p;
}

std::string ClockText(float minutes) {
    // Negative times are refused here because ClockOf accepts them: -30 would become hour -1 and
    // minute 30.
    if (!std::isfinite(minutes) || minutes < 0 || minutes > 1.0e6f)
        return "--";
    ClockParts p = ClockOf(minutes);
    return Format("%02d:%02d", p.hours, p.minutes);
}

} // namespace zelvin
