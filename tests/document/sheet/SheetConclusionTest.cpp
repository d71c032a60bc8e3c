// The conclusion states every check the sheet includes, with its clause, and the overall result;
// the signatures block follows it.
#include "document/sheet/CalculationSheetBuilder.h"

#include "SheetTestSupport.h"
#include "document/WinterSettings.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using testing::SampleCase;

std::vector<const SheetParagraph*> Paragraphs(const SheetSection& s) {
    std::vector<const SheetParagraph*> out;
    for (const SheetBlock& b : s.blocks)
        if (const auto* p = std::get_if<SheetParagraph>(&b))
            out.push_back(p);
    return out;
}

std::string Joined(const SheetParagraph& p) {
    std::string text;
    for (const SheetRun& r : p.runs)
        text += r.text;
    return text;
}

std::vector<std::string> BoldWords(const SheetParagraph& p) {
    std::vector<std::string> words;
    for (const SheetRun& r : p.runs)
        if (r.bold)
            words.push_back(r.text);
    return words;
}

struct ConclusionCase {
    const char* name;
    const char* sample;
    bool compute;
    const char* checks;
    const char* winterCity; // empty: none
    std::vector<std::string> outcomes;
    const char* overall; // the bold word of the overall result
    const char* title;   // how the title ends
};

class SheetConclusion : public ::testing::TestWithParam<ConclusionCase> {};

TEST_P(SheetConclusion, OneSentencePerCheckWithItsClauseThenTheOverallResult) {
    const ConclusionCase& k = GetParam();
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open(k.sample));
    if (k.compute) { // city 0, west, air-conditioned
        ASSERT_TRUE(c.Confirm(&BoundaryForm::Controls::west, true));
        ASSERT_TRUE(c.Compute());
    }
    if (*k.winterCity) {
        WinterSettings settings;
        settings.city = k.winterCity;
        WriteWinterSettings(c.doc->companion(), settings);
    }
    SheetInputs in = DefaultSheetInputs(*c.doc);
    in.checks = *SheetChecks::Parse(k.checks);
    const CalculationSheet sheet = BuildCalculationSheet(in);

    std::vector<std::string> ids;
    for (const SheetCheckOutcome& o : sheet.outcomes)
        ids.push_back(o.id);
    EXPECT_EQ(ids, k.outcomes);
    EXPECT_TRUE(sheet.title.ends_with(k.title)) << sheet.title;

    const auto paragraphs = Paragraphs(*sheet.Section("conclusion"));
    ASSERT_EQ(paragraphs.size(), sheet.outcomes.size() + 1);
    for (std::size_t i = 0; i < sheet.outcomes.size(); ++i) {
        const SheetCheckOutcome& o = sheet.outcomes[i];
        const std::string text = Joined(*paragraphs[i]);
        EXPECT_TRUE(text.starts_with(std::to_string(i + 1) + ". " + o.name + "：")) << text;
        EXPECT_NE(text.find("GB 50176-2016" + o.clause), std::string::npos) << text;
        if (o.made)
            EXPECT_EQ(BoldWords(*paragraphs[i]), std::vector<std::string>{o.passed ? "满足" : "不满足"})
                << text;
        else
            EXPECT_NE(text.find("未进行"), std::string::npos) << text;
    }
    EXPECT_EQ(BoldWords(*paragraphs.back()), std::vector<std::string>{k.overall});
    EXPECT_EQ(sheet.allPassed, std::string(k.overall) == "满足");
    // The sections of the checks left out are not on the sheet.
    EXPECT_EQ(sheet.Section("check") != nullptr, in.checks.summer && k.compute);
    EXPECT_EQ(sheet.Section("winter") != nullptr, in.checks.winter || in.checks.condensation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetConclusion,
    ::testing::Values(
        // The summer check passes or fails as it does, the winter checks of 哈尔滨 fail.
        ConclusionCase{"HarbinWinterFailsWhateverSummerSays",
                       "brick-wall.zld",
                       true,
                       "summer,winter,condensation",
                       "哈尔滨",
                       {"summer", "winterInsulation", "surfaceCondensation", "condensation"},
                       "不满足",
                       "热工计算书"},
        ConclusionCase{"SummerAlone", "light-wall.zld", true, "summer", "", {"summer"}, "满足", "隔热计算书"},
        ConclusionCase{"WinterWithoutACityIsNotMade",
                       "brick-wall.zld",
                       false,
                       "winter",
                       "",
                       {"winterInsulation", "surfaceCondensation"},
                       "验算未完成",
                       "热工计算书"},
        ConclusionCase{"RoofInShanghaiMeetsTheWinterChecks",
                       "insulated-roof.zld",
                       false,
                       "winter",
                       "上海",
                       {"winterInsulation", "surfaceCondensation"},
                       "满足",
                       "热工计算书"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetConclusion, TheSignaturesCarryTheProjectsNamesAndLeaveTheRestToSignByHand) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    SheetInputs in = DefaultSheetInputs(*c.doc);
    in.project.designer = "张三";
    in.project.reviewer = "李四";
    in.project.date = "2027-01-02";
    auto signatures = [](const CalculationSheet& sheet) {
        const SheetTable* t = nullptr;
        for (const SheetBlock& b : sheet.Section("conclusion")->blocks)
            if (const auto* table = std::get_if<SheetTable>(&b))
                t = table;
        return t;
    };
    const CalculationSheet sheet = BuildCalculationSheet(in);
    const SheetTable* t = signatures(sheet);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->header, (std::vector<std::string>{"职责", "姓名", "签名", "日期"}));
    EXPECT_EQ(t->rows, (std::vector<std::vector<std::string>>{{"设计", "张三", "", "2027-01-02"},
                                                              {"校对", "", "", ""},
                                                              {"审核", "李四", "", "2027-01-02"}}));
    EXPECT_TRUE(t->keepTogether);

    in.project.approver = "王五";
    const CalculationSheet approved = BuildCalculationSheet(in);
    ASSERT_EQ(signatures(approved)->rows.size(), 4u);
    EXPECT_EQ(signatures(approved)->rows[3], (std::vector<std::string>{"审定", "王五", "", "2027-01-02"}));
}

TEST(SheetChecks, WordsParseAndKeepInTheCompanion) {
    struct Case {
        const char* words;
        bool ok, summer = false, winter = false, condensation = false;
    };
    for (const Case& k :
         {Case{"summer", true, true, false, false}, Case{"winter,condensation", true, false, true, true},
          Case{"condensation,summer,winter", true, true, true, true}, Case{"", false}, Case{"summer,", false},
          Case{"summer,rain", false}, Case{"Summer", false}}) {
        const std::optional<SheetChecks> c = SheetChecks::Parse(k.words);
        ASSERT_EQ(c.has_value(), k.ok) << k.words;
        if (!c)
            continue;
        EXPECT_EQ(c->summer, k.summer) << k.words;
        EXPECT_EQ(c->winter, k.winter) << k.words;
        EXPECT_EQ(c->condensation, k.condensation) << k.words;
        nlohmann::json companion = {{"project", {{"name", "x"}}}};
        SheetChecks::StoreIn(companion, c);
        EXPECT_EQ(SheetChecks::From(companion), c) << companion.dump();
        EXPECT_EQ(companion["project"]["name"], "x");
        SheetChecks::StoreIn(companion, std::nullopt);
        EXPECT_FALSE(companion.contains("sheet"));
    }
    for (const char* stored : {R"({"sheet": {"checks": []}})", R"({"sheet": {"checks": ["summer", 3]}})",
                               R"({"sheet": {"checks": "summer"}})", R"({"sheet": 1})"})
        EXPECT_FALSE(SheetChecks::From(nlohmann::json::parse(stored))) << stored;
}

// Without a choice of its own the sheet takes the checks the city's zone asks for.
TEST(SheetChecks, TheZoneOfTheCityDecidesUnlessTheDocumentChose) {
    ScopedMessageRecorder messages;
    struct Case {
        const char* city;
        const char* words;
        const char* zone;
    };
    for (const Case& k :
         {Case{"哈尔滨", "winter,condensation", "1B"}, Case{"北京", "summer,winter,condensation", "2B"},
          Case{"上海", "summer,winter", "3A"}, Case{"广州", "summer", "4B"}, Case{"昆明", "winter", "5A"}}) {
        SampleCase c;
        ASSERT_TRUE(c.Open("brick-wall.zld"));
        WinterSettings settings;
        settings.city = k.city;
        WriteWinterSettings(c.doc->companion(), settings);
        const SheetChecks checks = SheetChecksOf(*c.doc);
        EXPECT_EQ(checks.Words(), k.words) << k.city;
        EXPECT_NE(checks.reason.find(std::string("（") + k.zone + "）"), std::string::npos) << checks.reason;
        EXPECT_NE(checks.reason.find("表4.1.2"), std::string::npos) << checks.reason;
        // The document's own choice wins, and the last check cannot be dropped.
        ASSERT_TRUE(ToggleSheetCheck(*c.doc, &SheetChecks::condensation));
        EXPECT_NE(SheetChecksOf(*c.doc).condensation, checks.condensation) << k.city;
        SheetChecks::StoreIn(c.doc->companion(), SheetChecks::Parse("winter"));
        EXPECT_FALSE(ToggleSheetCheck(*c.doc, &SheetChecks::winter));
        EXPECT_EQ(SheetChecksOf(*c.doc).Words(), "winter");
    }
}

} // namespace
} // namespace zelvin
