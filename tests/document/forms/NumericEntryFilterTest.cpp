#include "document/forms/NumericEntryFilter.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvin {
namespace {

const std::string kCharacterMessage = " 不能键入 0 - 9 和 . 之外的字符 !!!";
const std::string kPointMessage = " 不能键入第 2 个小数点 !!!";

struct FilterCase {
    const char* name;
    std::string newText; // UTF-8
    std::string previousText;
    bool diagnostic;
    std::string kept;
    std::vector<std::string> messages; // UTF-8
};

class NumericEntryFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NumericEntryFilterCases, KeepsTheRightTextAndSaysWhy) {
    const FilterCase& c = GetParam();
    ScopedMessageRecorder recorder;
    EXPECT_EQ(FilterNumericEntry(c.newText, c.previousText, c.diagnostic), c.kept);
    EXPECT_EQ(recorder.messages(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumericEntryFilterCases,
    ::testing::Values(
        FilterCase{
            "LetterWithDiagnostic", "12a", "12", true, "12", {kCharacterMessage, "<12a>Len=3  <12>k2=2 !!!"}},
        FilterCase{"LetterWithoutDiagnostic", "12a", "12", false, "12", {kCharacterMessage}},
        FilterCase{"SecondPoint", "1.5.", "1.5", true, "1.5", {kPointMessage}},
        FilterCase{"MinusSign", "-3", "3", false, "3", {kCharacterMessage}},
        FilterCase{"PlusSign", "+3", "3", false, "3", {kCharacterMessage}},
        FilterCase{"Exponent", "1e5", "1", false, "1", {kCharacterMessage}},
        FilterCase{"Comma", "1,5", "1", false, "1", {kCharacterMessage}},
        FilterCase{"TrailingBlank", "3.5 ", "3.5", true, "3.5 ", {}},
        FilterCase{"LeadingBlanks", "  26", " 26", true, "  26", {}},
        FilterCase{"Empty", "", "1", true, "", {}},
        FilterCase{"PastedPointsIntoEmpty", "1.2.3", "", true, "1.2.3", {}},
        FilterCase{"PastedPointsIntoPointless", "1.2.3", "12", true, "1.2.3", {}},
        // A Chinese character counts its two GBK bytes, not its three UTF-8 ones.
        FilterCase{
            "ChineseCharacter", "12中", "12", true, "12", {kCharacterMessage, "<12中>Len=4  <12>k2=2 !!!"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvin
