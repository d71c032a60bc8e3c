/*
 * Pins a command table keyed by number: which commands are enabled or checked in each document
 * state, and the order, menu texts, toolbar flags and prompts of its rows. The rule tests set up a
 * fresh document, ask IsCommandEnabled and IsCommandChecked about each row of CommandTable(), and
 * compare the complete sets of ids. The remaining tests read the rows directly or through
 * FindCommand, which gives null for an id that is not in the table.
 */
#include "document/CommandTable.h"

#include "DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "platform/Messages.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::PutLayer;

// A single layer from x = 100 to x = 340 is enough for the commands that depend on layers.
void AddLayers(CZelvinDoc& doc) {
    PutLayer(doc.field(), MakeLayer(100, 340, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
}
// A computed day; `indoor` and `solAir` say whether each wave varies.
void Computed(CZelvinDoc& doc, bool indoor, bool solAir, int fieldComputed = 1) {
    AddLayers(doc);
    doc.computeEnabled = 1;
    TempField& f = doc.field();
    f.fieldComputed = fieldComputed;
    // Equal maximum and minimum mean a constant series. Indoor air gets 28 over 26 or 26 over 26,
    // and sol-air gets 54.5 over 30 or 30 over 30, so each wave can be switched by itself.
    f.seriesStats[kIndoorAir][kMax] = indoor ? 28.0f : 26.0f;
    f.seriesStats[kIndoorAir][kMin] = 26.0f;
    f.seriesStats[kSolAir][kMax] = solAir ? 54.5f : 30.0f;
    f.seriesStats[kSolAir][kMin] = 30.0f;
}

// A document state and the exact ids expected in it; name ends up in the test's name, so it must
// be unique and free of spaces.
struct RuleCase {
    const char* name;
    std::function<void(CZelvinDoc&)> setUp;
    std::set<int> enabled;
    std::set<int> checked;
};

// These stay enabled without layers, so the larger set below repeats them.
const std::set<int> kAlways = {32771, 32774, 32786};
const std::set<int> kWithLayers = {32771, 32772, 32774, 32775, 32781, 32785, 32786};
// Works on its own copy of base, which keeps the constants intact for the other cases.
std::set<int> Plus(std::set<int> base, std::initializer_list<int> more) {
    base.insert(more);
    return base;
}

class CommandRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CommandRules, EnabledAndCheckedCommands) {
    ProcessState state;
    CZelvinDoc doc(state);
    GetParam().setUp(doc);
    std::set<int> enabled, checked;
    // Driven by the table itself, so a row added there is tested in each state at once.
    for (const CommandInfo& info : CommandTable()) {
        if (IsCommandEnabled(info.id, doc))
            enabled.insert(info.id);
        if (IsCommandChecked(info.id, doc))
            checked.insert(info.id);
    }
    EXPECT_EQ(enabled, GetParam().enabled);
    EXPECT_EQ(checked, GetParam().checked);
}

// Each computed case differs from its neighbours in the waves only: 32787 appears for sol-air
// alone, 32788 for indoor air alone, 32784 when both vary, and none of them when both are
// constant.
INSTANTIATE_TEST_SUITE_P(
    States, CommandRules,
    ::testing::Values(
        RuleCase{"newDocument", [](CZelvinDoc&) {}, kAlways, {}},
        RuleCase{"withLayers", AddLayers, kWithLayers, {}},
        RuleCase{"boundaryConfirmed",
                 [](CZelvinDoc& d) {
                     AddLayers(d);
                     // Adds 32789 and nothing else; the charts also need a computed field.
                     d.computeEnabled = 1;
                 },
                 Plus(kWithLayers, {32789}),
                 {}},
        RuleCase{"outdoorWave",
                 [](CZelvinDoc& d) { Computed(d, false, true); },
                 Plus(kWithLayers, {32789, 32778, 32779, 32791, 32787, 32796}),
                 {}},
        RuleCase{"indoorWave",
                 [](CZelvinDoc& d) { Computed(d, true, false); },
                 Plus(kWithLayers, {32789, 32778, 32779, 32791, 32788, 32796}),
                 {}},
        RuleCase{"bothWaves",
                 [](CZelvinDoc& d) { Computed(d, true, true); },
                 Plus(kWithLayers, {32789, 32778, 32779, 32791, 32784, 32796}),
                 {}},
        RuleCase{"noWave",
                 [](CZelvinDoc& d) { Computed(d, false, false); },
                 Plus(kWithLayers, {32789, 32778, 32779, 32791, 32796}),
                 {}},
        // Only the Fourier command asks for a non-zero flag; the charts want exactly 1.
        RuleCase{"fieldComputedTwo",
                 [](CZelvinDoc& d) { Computed(d, false, true, 2); },
                 Plus(kWithLayers, {32789, 32791}),
                 {}},
        RuleCase{"fourierReady",
                 [](CZelvinDoc& d) {
                     Computed(d, false, true);
                     // The one difference from outdoorWave, so 32793 and 32795 depend on this
                     // flag.
                     d.fourierReady = 1;
                 },
                 Plus(kWithLayers, {32789, 32778, 32779, 32791, 32787, 32793, 32795, 32796}),
                 {}},
        RuleCase{"modesOn",
                 [](CZelvinDoc& d) {
                     // Set on a document without layers: the check marks follow the flags, not the
                     // contents of the wall.
                     d.state().createMode = 1;
                     d.field().showGrid = 1;
                     d.field().slowDraw = 1;
                 },
                 kAlways,
                 {32771, 32774, 32786}},
        RuleCase{"modifyMode",
                 [](CZelvinDoc& d) {
                     AddLayers(d);
                     d.state().modifyMode = 1;
                 },
                 kWithLayers,
                 {32772}},
        // Flags other than 1 do not check a command.
        RuleCase{
            "flagsOfTwo",
            [](CZelvinDoc& d) {
                // A value of 2 would pass as true in a plain condition, so this case fails if the
                // check rule is loosened from "equals 1" to "non-zero".
                d.state().createMode = 2;
                d.field().showGrid = 2;
            },
            kAlways,
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Results do not survive an open, while layers do. The run and Fourier flags are set before
// saving, and the same document object is reopened, so a flag left standing would enable a command
// in the first loop.
TEST(CommandRules, AfterAnOpenEveryResultCommandWaitsForANewRun) {
    testing::ScratchFolder folder;
    ProcessState state;
    CZelvinDoc doc(state);
    ScopedMessageRecorder messages;
    Computed(doc, true, true);
    doc.fourierReady = 1;
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("wall.zld")).ok);
    ASSERT_TRUE(doc.OnOpenDocument(folder.file("wall.zld")).ok);
    for (int id : {32789, 32778, 32779, 32784, 32787, 32788, 32791, 32793, 32795, 32796})
        EXPECT_FALSE(IsCommandEnabled(id, doc)) << id;
    for (int id : kWithLayers)
        EXPECT_TRUE(IsCommandEnabled(id, doc)) << id;
}

TEST(CommandTable, AnUnknownCommandIsNeitherEnabledNorChecked) {
    ProcessState state;
    CZelvinDoc doc(state);
    // Lies between two ids that are in the table, 32789 and 32791, so the lookup must match
    // exactly and not by range.
    EXPECT_EQ(FindCommand(32790), nullptr);
    EXPECT_FALSE(IsCommandEnabled(32790, doc));
    EXPECT_FALSE(IsCommandChecked(32790, doc));
}

// The expected contents of one table row; an empty menu and text mark a command that has no menu
// item.
struct Row {
    int id;
    const char* menuText;
    const char* menu;
    bool toolbar;
};

TEST(CommandTable, MenuTextsMenusAndToolbarButtons) {
    // The order counts, because the rows are compared by index: moving a row in the table fails
    // here even if its contents stay the same.
    const std::vector<Row> expected = {
        {32771, "生成1层构造层", "墙体构造", true},
        {32772, "修改1层构造层", "墙体构造", true},
        {32774, "显示计算网格", "墙体构造", true},
        {32775, "构造层左右排序", "墙体构造", false},
        {32781, "边界条件", "计算分析", true},
        {32789, "计算温度分布", "计算分析", true},
        {32785, "K 值 、D 值", "计算分析", true},
        {32778, "室外侧温度、热流", "计算分析", true},
        {32779, "室内侧温度、热流", "计算分析", true},
        {32787, "围护结构衰减、延迟", "计算分析", true},
        {32788, "室内表面衰减、延迟", "计算分析", true},
        {32784, "最高温度、衰减和延迟", "计算分析", true},
        {32786, "", "", true},
        {32791, "", "", false},
        {32793, "", "", false},
        {32795, "", "", false},
        {32796, "谐波法校核", "计算分析", false},
    };
    // Stops the test on a different size, since the loop indexes both lists with the same i.
    ASSERT_EQ(CommandTable().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CommandInfo& info = CommandTable()[i];
        EXPECT_EQ(info.id, expected[i].id);
        EXPECT_EQ(info.menuText, expected[i].menuText) << info.id;
        EXPECT_EQ(info.menu, expected[i].menu) << info.id;
        EXPECT_EQ(info.toolbar, expected[i].toolbar) << info.id;
        // Each row needs a rule for being enabled, even one with neither menu nor toolbar button.
        EXPECT_NE(info.enabled, nullptr) << info.id;
    }
}

TEST(CommandTable, PromptsAreStatusLineThenTooltip) {
    EXPECT_EQ(FindCommand(32781)->prompt, "计算温度分布时所依据的边界条件\n室内外边界条件");
    EXPECT_EQ(FindCommand(32785)->prompt, "传热系数 K 和 热惰性指标 D ");
    EXPECT_EQ(FindCommand(32778)->prompt,
              "显示室外空气温度、外壁面温度变化曲线\n显示室外空气温度、外壁面温度变化曲线 ");
    EXPECT_TRUE(FindCommand(32775)->prompt.empty());
    EXPECT_EQ(FindCommand(32795)->prompt,
              "室外综合温度第n阶谐波的振幅和初始相位\n室外综合温度第n阶谐波的振幅和初始相位");
    // Where both halves are given they are the same text, except for the boundary conditions.
    for (const CommandInfo& info : CommandTable()) {
        // Splits the prompt at the newline into status line and tooltip; prompts without one have
        // no halves to compare.
        const auto cut = info.prompt.find('\n');
        if (cut == std::string_view::npos || info.id == 32781)
            continue;
        // Takes only as many bytes of the tooltip as the status line has, so the trailing space of
        // 32778 makes no difference.
        EXPECT_EQ(info.prompt.substr(0, cut), info.prompt.substr(cut + 1, cut)) << info.id;
    }
}

} // namespace
} // namespace zelvin
