#include "document/sheet/CalculationSheetBuilder.h"

#include "SheetTestSupport.h"
#include "document/WinterSettings.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using testing::SampleCase;

const SheetSection& WinterSection(const CalculationSheet& sheet) {
    const SheetSection* s = sheet.Section("winter");
    EXPECT_NE(s, nullptr);
    static const SheetSection none;
    return s ? *s : none;
}

std::string TextOf(const SheetSection& s) {
    std::string text;
    for (const SheetBlock& b : s.blocks)
        if (const auto* p = std::get_if<SheetParagraph>(&b))
            for (const SheetRun& r : p->runs)
                text += r.text;
    return text;
}

TEST(SheetWinterSection, HarbinBrickWallFailsOnTheSheetWithItsFigures) {
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    WinterSettings settings;
    settings.city = "哈尔滨";
    WriteWinterSettings(c.doc->companion(), settings);
    SheetInputs in = DefaultSheetInputs(*c.doc);
    const CalculationSheet sheet = BuildCalculationSheet(in);
    const SheetSection& s = WinterSection(sheet);
    const std::string text = TextOf(s);
    EXPECT_NE(text.find("te = -28.4 °C（Ⅲ型"), std::string::npos) << text;
    EXPECT_NE(text.find("热工分区：严寒B区（1B）"), std::string::npos) << text;
    EXPECT_EQ(sheet.Value("winterPassed"), 0);
    EXPECT_LT(sheet.Value("winterInnerSurface"), sheet.Value("dewPoint"));
    // The verdict word is set in bold.
    bool boldFailure = false;
    for (const SheetBlock& b : s.blocks)
        if (const auto* p = std::get_if<SheetParagraph>(&b))
            for (const SheetRun& r : p->runs)
                boldFailure = boldFailure || (r.bold && r.text == "不满足");
    EXPECT_TRUE(boldFailure);
    EXPECT_EQ(text.find('%'), std::string::npos) << text;
}

TEST(SheetWinterSection, WithoutACityTheSectionSaysWhy) {
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    const CalculationSheet sheet = BuildCalculationSheet(DefaultSheetInputs(*c.doc));
    EXPECT_NE(TextOf(WinterSection(sheet)).find("未进行冬季验算：没有选定城市"), std::string::npos);
    EXPECT_FALSE(sheet.HasValue("winterPassed"));
}

} // namespace
} // namespace zelvin
