#include "platform/Gbk.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

struct GbkCase {
    const char* name;
    std::string gbk;
    std::string utf8;
};

class GbkRoundTrip : public ::testing::TestWithParam<GbkCase> {};

TEST_P(GbkRoundTrip, ConvertsBothWays) {
    const GbkCase& c = GetParam();
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk);
}

INSTANTIATE_TEST_SUITE_P(Texts, GbkRoundTrip,
                         ::testing::Values(GbkCase{"ascii", "Name 1.5", "Name 1.5"}, GbkCase{"empty", "", ""},
                                           GbkCase{"inner", "\xC4\xDA", "内"},
                                           GbkCase{"beijing", "\xB1\xB1\xBE\xA9", "北京"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gbk, InvalidGbkBytesBecomeReplacementAndConversionGoesOn) {
    // 0xFF is not a GBK lead byte; a lead byte at the very end is a cut character.
    EXPECT_EQ(GbkToUtf8("a\xFF"
                        "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(GbkToUtf8("ab\xC4"), "ab\xEF\xBF\xBD");
}

TEST(Gbk, InvalidOrUnrepresentableUtf8BecomesQuestionMark) {
    EXPECT_EQ(Utf8ToGbk("x\xFFy"), "x?y");
    // An emoji has no GBK form: one character, one replacement.
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80z"), "a?z");
}

TEST(Gbk, FieldTextStopsAtNulOrEnd) {
    const char field[5] = {'a', 'b', 0, 'c', 'd'};
    EXPECT_EQ(FieldText(field, 5), "ab");
    const char full[3] = {'x', 'y', 'z'};
    EXPECT_EQ(FieldText(full, 3), "xyz");
}

} // namespace
} // namespace zelvin
