/*
 * Checks the text made from clock times and formatted values, including the signs that replace
 * numbers that cannot be shown.
 */
#include "analysis/ChartText.h"

#include <gtest/gtest.h>

#include <limits>

namespace zelvin {
namespace {

TEST(ClockTextTest, ShowsHoursAndMinutes) {
    EXPECT_EQ(ClockText(0), "00:00");
    EXPECT_EQ(ClockText(1435), "23:55");
    EXPECT_EQ(ClockText(450), "07:30");
    // A negative time or a NaN is no clock time and gives dashes.
    EXPECT_EQ(ClockText(-5), "--");
    EXPECT_EQ(ClockText(std::numeric_limits<float>::quiet_NaN()), "--");
}

TEST(FormatTextTest, FormatsLikePrintf) {
    EXPECT_EQ(FormatText(" %5.2f|%-7.3f|%02d:%02d|%s|%%", {3.14159f, 2.5, 7, 5, "x"}),
              "  3.14|2.500  |07:05|x|%");
}

TEST(FormatTextTest, NeverShowsNanOrInf) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The replacement keeps the field's width and alignment, with ∞ counted as one character;
    // without a width, as in the last case, the dashes stand alone.
    EXPECT_EQ(FormatText("[%6.2f]", {nan}), "[    --]");
    EXPECT_EQ(FormatText("[%-6.2f]", {nan}), "[--    ]");
    EXPECT_EQ(FormatText("[%6.2f]", {inf}), "[     ∞]");
    EXPECT_EQ(FormatText("[%6.2f]", {-inf}), "[    -∞]");
    EXPECT_EQ(FormatText("[%5.0f]", {TextArg::None()}), "[   --]");
    EXPECT_EQ(FormatText("[%d]", {TextArg::None()}), "[--]");
}

} // namespace
} // namespace zelvin
