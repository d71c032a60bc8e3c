#include "platform/XmlText.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

TEST(XmlText, ReservedCharactersBecomeEntitiesAndOtherTextStays) {
    struct Case {
        std::string in;
        std::string out;
    };
    for (const Case& c :
         {Case{"a&b", "a&amp;b"}, Case{"<p>", "&lt;p&gt;"}, Case{"say \"x\"", "say &quot;x&quot;"},
          Case{"'", "'"}, Case{"墙体 λ", "墙体 λ"}, Case{"\x7f", "\x7f"}}) {
        std::string out;
        for (char ch : c.in)
            EXPECT_TRUE(AppendXmlChar(out, ch)) << c.in;
        EXPECT_EQ(out, c.out);
    }
}

TEST(XmlText, AControlCharacterIsLeftToTheCaller) {
    for (char ch : {'\0', '\t', '\n', '\r', '\x1f'}) {
        std::string out = "x";
        EXPECT_FALSE(AppendXmlChar(out, ch)) << static_cast<int>(ch);
        EXPECT_EQ(out, "x");
    }
}

} // namespace
} // namespace zelvin
