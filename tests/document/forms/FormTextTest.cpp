#include "document/forms/FormText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zelvin {
namespace {

struct FloatCase {
    const char* text;
    bool reads;
    float value;
};

class FloatFieldCases : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFieldCases, ReadsOnlyWholeFiniteNumbers) {
    const FloatCase& c = GetParam();
    float v = -12345;
    EXPECT_EQ(ParseFloatField(c.text, v), c.reads) << c.text;
    if (c.reads)
        EXPECT_EQ(v, c.value) << c.text;
    else
        EXPECT_EQ(v, -12345) << "a refused text leaves the value alone";
}

INSTANTIATE_TEST_SUITE_P(Texts, FloatFieldCases,
                         ::testing::Values(FloatCase{"240", true, 240}, FloatCase{" 2.5 ", true, 2.5f},
                                           FloatCase{"-0.5", true, -0.5f}, FloatCase{".5", true, 0.5f},
                                           FloatCase{"1e3", true, 1000}, FloatCase{"", false, 0},
                                           FloatCase{"abc", false, 0}, FloatCase{"12a", false, 0},
                                           FloatCase{"1.2.3", false, 0}, FloatCase{"nan", false, 0},
                                           FloatCase{"inf", false, 0}, FloatCase{"1e39", false, 0},
                                           FloatCase{"0x10", false, 0}));

TEST(FormText, FloatsShowSixSignificantDigits) {
    EXPECT_EQ(FormatFloatField(240.0f), "240");
    EXPECT_EQ(FormatFloatField(2.5f), "2.5");
    EXPECT_EQ(FormatFloatField(8.7f), "8.7");
    EXPECT_EQ(FormatFloatField(10.5642f), "10.5642");
    EXPECT_EQ(FormatFloatField(1234567.0f), "1.23457e+06");
}

TEST(FormText, IntsReadWholeTextsInRange) {
    int v = 7;
    EXPECT_TRUE(ParseIntField(" 48 ", v));
    EXPECT_EQ(v, 48);
    EXPECT_TRUE(ParseIntField("-3", v));
    EXPECT_EQ(v, -3);
    for (const char* bad : {"", "4.8", "48x", "99999999999"}) {
        v = 7;
        EXPECT_FALSE(ParseIntField(bad, v)) << bad;
        EXPECT_EQ(v, 7);
    }
}

TEST(FormText, CutNeverSplitsADoubleByteCharacter) {
    char field[11];
    std::memset(field, 'x', sizeof field);
    // "内  部边界" and one more character: 12 bytes cut to at most 10.
    CopyGbkField(field, sizeof field, "\xC4\xDA  \xB2\xBF\xB1\xDF\xBD\xE7\xC4\xDA", 10);
    EXPECT_EQ(std::string(field), "\xC4\xDA  \xB2\xBF\xB1\xDF\xBD\xE7");
    // A cut that would fall inside a character stops before it.
    CopyGbkField(field, sizeof field, "a\xC4\xDA\xC4\xDA", 4);
    EXPECT_EQ(std::string(field), "a\xC4\xDA");
}

} // namespace
} // namespace zelvin
