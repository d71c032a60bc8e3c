#pragma once
// Text helpers of the charts and analyses: printf-style formatting that never shows "nan" or
// "inf", and the clock text of a time of day.
#include <initializer_list>
#include <string>
#include <string_view>

namespace zelvin {

// One argument of FormatText. Reals that are not finite are shown as "--" (NaN, used for
// "no such value") or "∞" / "-∞" (an infinite ratio), padded to the field's width in
// characters. TextArg::None() shows "--" in place of any conversion.
class TextArg {
  public:
    enum class Kind { Int, Real, Text, None };

    TextArg(int v) : kind_(Kind::Int), int_(v) {}
    TextArg(float v) : kind_(Kind::Real), real_(v) {}
    TextArg(double v) : kind_(Kind::Real), real_(v) {}
    TextArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    TextArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
    TextArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
    static TextArg None() { return TextArg(); }

    Kind kind() const { return kind_; }
    int asInt() const { return int_; }
    double asReal() const { return real_; }
    std::string_view asText() const { return text_; }

  private:
    TextArg() : kind_(Kind::None) {}
    Kind kind_;
    int int_ = 0;
    double real_ = 0;
    std::string_view text_;
};

// Formats like printf (widths count bytes for numbers and texts) with the rules above.
// A conversion without an argument left is kept as it stands.
std::string FormatText(std::string_view format, std::initializer_list<TextArg> args);

// Hours and minutes of a time of day in minutes: hours = floor(t / 60), minutes = floor(t - 60 hours).
struct ClockParts {
    int hours = 0;
    int minutes = 0;
};
// 0 and 0 for a time that is not a finite number of at most a million minutes.
ClockParts ClockOf(float minutes);
// "%02d:%02d" of a time in minutes; "--" for a negative or non-finite time.
std::string ClockText(float minutes);

// Number of UTF-8 characters of a text (for padding to a width in characters).
int Utf8Length(std::string_view text);

} // namespace zelvin
