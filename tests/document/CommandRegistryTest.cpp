#include "document/CommandRegistry.h"

#include "DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "platform/Messages.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::PutLayer;

void AddLayers(CZelvinDoc& doc) {
    PutLayer(doc.field(), MakeLayer(100, 340, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
}
// A computed day; `indoor` and `solAir` say whether each wave varies.
void Computed(CZelvinDoc& doc, bool indoor, bool solAir, int fieldComputed = 1) {
    AddLayers(doc);
    doc.computeEnabled = 1;
    TempField& f = doc.field();
    f.fieldComputed = fieldComputed;
    f.seriesStats[kIndoorAir][kMax] = indoor ? 28.0f : 26.0f;
    f.seriesStats[kIndoorAir][kMin] = 26.0f;
    f.seriesStats[kSolAir][kMax] = solAir ? 54.5f : 30.0f;
    f.seriesStats[kSolAir][kMin] = 30.0f;
}

struct RuleCase {
    const char* name;
    std::function<void(CZelvinDoc&)> setUp;
    std::set<int> enabled;
    std::set<int> checked;
};

const std::set<int> kAlways = {32771, 32774, 32786};
const std::set<int> kWithLayers = {32771, 32772, 32774, 32775, 32781, 32785,
                                   32786, 32840, 32841, 32842, 32843};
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
    for (const Command& command : CommandRegistry::Instance().commands()) {
        if (IsCommandEnabled(command.id, doc))
            enabled.insert(command.id);
        if (CommandRegistry::Instance().IsChecked(command.id, doc))
            checked.insert(command.id);
    }
    EXPECT_EQ(enabled, GetParam().enabled);
    EXPECT_EQ(checked, GetParam().checked);
}

INSTANTIATE_TEST_SUITE_P(
    States, CommandRules,
    ::testing::Values(
        RuleCase{"newDocument", [](CZelvinDoc&) {}, kAlways, {}},
        RuleCase{"withLayers", AddLayers, kWithLayers, {}},
        RuleCase{"boundaryConfirmed",
                 [](CZelvinDoc& d) {
                     AddLayers(d);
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
                     d.fourierReady = 1;
                 },
                 Plus(kWithLayers, {32789, 32778, 32779, 32791, 32787, 32793, 32795, 32796}),
                 {}},
        RuleCase{"modesOn",
                 [](CZelvinDoc& d) {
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
                d.state().createMode = 2;
                d.field().showGrid = 2;
            },
            kAlways,
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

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

TEST(CommandRegistry, AnUnknownCommandIsNeitherEnabledNorCheckedAndDoesNotRun) {
    ProcessState state;
    CZelvinDoc doc(state);
    testing::ScriptedHost host;
    EXPECT_EQ(CommandRegistry::Instance().Find(32790), nullptr);
    EXPECT_FALSE(IsCommandEnabled(32790, doc));
    EXPECT_FALSE(CommandRegistry::Instance().IsChecked(32790, doc));
    EXPECT_FALSE(ExecuteCommand(32790, doc, host));
}

// A menu as the window shows it: each item's id and text, "-" for a separator line.
std::vector<std::string> MenuLayout(const CommandRegistry& registry, std::string_view menu) {
    std::vector<std::string> items;
    for (const Command* command : registry.MenuItems(menu)) {
        if (command->separatorBefore)
            items.push_back("-");
        items.push_back(std::to_string(command->id) + " " + std::string(command->text));
    }
    return items;
}

TEST(CommandRegistry, TheDocumentMenusInOrder) {
    const CommandRegistry& registry = CommandRegistry::Instance();
    EXPECT_EQ(registry.Menus(), (std::vector<std::string_view>{"墙体构造", "计算分析"}));
    EXPECT_EQ(MenuLayout(registry, "墙体构造"),
              (std::vector<std::string>{"-", "32771 生成1层构造层", "-", "32772 修改1层构造层", "-",
                                        "32774 显示计算网格", "-", "32775 构造层左右排序"}));
    EXPECT_EQ(MenuLayout(registry, "计算分析"), (std::vector<std::string>{"32781 边界条件",
                                                                          "-",
                                                                          "32789 计算温度分布",
                                                                          "-",
                                                                          "32785 K 值 、D 值",
                                                                          "-",
                                                                          "32778 室外侧温度、热流",
                                                                          "-",
                                                                          "32779 室内侧温度、热流",
                                                                          "-",
                                                                          "32787 围护结构衰减、延迟",
                                                                          "-",
                                                                          "32788 室内表面衰减、延迟",
                                                                          "-",
                                                                          "32784 最高温度、衰减和延迟",
                                                                          "-",
                                                                          "32791 Fourier级数系数、初始相位",
                                                                          "32793 n阶谐波逼近",
                                                                          "32795 第n阶谐波振幅、初始相位",
                                                                          "-",
                                                                          "32796 谐波法校核",
                                                                          "-",
                                                                          "32840 冬季计算条件",
                                                                          "32841 冬季保温验算",
                                                                          "32842 内部冷凝验算",
                                                                          "32843 冷凝分布图按厚度"}));
}

TEST(CommandRegistry, TheToolbarButtonsInOrder) {
    std::vector<int> ids;
    for (const Command* command : CommandRegistry::Instance().ToolbarItems()) {
        EXPECT_FALSE(command->gapBefore) << command->id;
        ids.push_back(command->id);
    }
    EXPECT_EQ(ids, (std::vector<int>{32771, 32772, 32774, 32786, 32785, 32781, 32789, 32779, 32778, 32787,
                                     32788, 32784}));
    // The slow-draw button has no menu and no menu text; the window names it by its tooltip.
    EXPECT_TRUE(CommandRegistry::Instance().Find(32786)->menu.empty());
    EXPECT_TRUE(CommandRegistry::Instance().Find(32786)->text.empty());
}

TEST(CommandRegistry, PromptsAreStatusLineThenTooltip) {
    EXPECT_EQ(CommandRegistry::Instance().Find(32781)->prompt,
              "计算温度分布时所依据的边界条件\n室内外边界条件");
    EXPECT_EQ(CommandRegistry::Instance().Find(32785)->prompt, "传热系数 K 和 热惰性指标 D ");
    EXPECT_EQ(CommandRegistry::Instance().Find(32778)->prompt,
              "显示室外空气温度、外壁面温度变化曲线\n显示室外空气温度、外壁面温度变化曲线 ");
    EXPECT_TRUE(CommandRegistry::Instance().Find(32775)->prompt.empty());
    EXPECT_EQ(CommandRegistry::Instance().Find(32795)->prompt,
              "室外综合温度第n阶谐波的振幅和初始相位\n室外综合温度第n阶谐波的振幅和初始相位");
    // Where both halves are given they are the same text, except for the boundary conditions.
    for (const Command& command : CommandRegistry::Instance().commands()) {
        const auto cut = command.prompt.find('\n');
        if (cut == std::string_view::npos || command.id == 32781)
            continue;
        EXPECT_EQ(command.prompt.substr(0, cut), command.prompt.substr(cut + 1, cut)) << command.id;
    }
}

TEST(CommandRegistry, ARowIsRefusedWithoutAnIdOrHandlerOrWithATakenId) {
    CommandRegistry registry;
    auto run = [](CZelvinDoc&, Host&) {};
    EXPECT_TRUE(registry.Add({.id = 1, .text = "a", .run = run}));
    EXPECT_FALSE(registry.Add({.id = 1, .text = "b", .run = run}));
    EXPECT_FALSE(registry.Add({.id = 0, .text = "c", .run = run}));
    EXPECT_FALSE(registry.Add({.id = 2, .text = "d"}));
    ASSERT_EQ(registry.commands().size(), 1u);
    EXPECT_EQ(registry.Find(1)->text, "a");
    EXPECT_TRUE(registry.Remove(1));
    EXPECT_FALSE(registry.Remove(1));
    EXPECT_TRUE(registry.commands().empty());
}

TEST(CommandRegistry, MenusAndItemsFollowTheirPlacesNotTheOrderAdded) {
    CommandRegistry registry;
    auto run = [](CZelvinDoc&, Host&) {};
    registry.AddMenu("B", 20);
    registry.AddMenu("A", 10);
    registry.AddMenu("B", 5); // keeps its first place
    registry.Add({.id = 3, .run = run, .menu = "B", .menuPosition = 30, .toolbarPosition = 2});
    registry.Add({.id = 4, .run = run, .menu = "Undeclared"});
    registry.Add({.id = 1, .run = run, .menu = "B", .menuPosition = 10, .toolbarPosition = 1});
    registry.Add({.id = 2, .run = run, .menu = "B", .menuPosition = 10});
    EXPECT_EQ(registry.Menus(), (std::vector<std::string_view>{"A", "B", "Undeclared"}));
    std::vector<int> ids;
    for (const Command* command : registry.MenuItems("B"))
        ids.push_back(command->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    ids.clear();
    for (const Command* command : registry.ToolbarItems())
        ids.push_back(command->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));
    EXPECT_TRUE(registry.MenuItems("").empty());
}

TEST(CommandRegistry, ADisabledCommandDoesNotRun) {
    ProcessState state;
    CZelvinDoc doc(state);
    testing::ScriptedHost host;
    CommandRegistry registry;
    int runs = 0;
    bool allow = false;
    registry.Add({.id = 7,
                  .enabled = [&](const CZelvinDoc&) { return allow; },
                  .checked = [&](const CZelvinDoc&) { return runs > 0; },
                  .run = [&](CZelvinDoc&, Host&) { ++runs; }});
    EXPECT_FALSE(registry.Run(7, doc, host));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(registry.IsChecked(7, doc));
    allow = true;
    EXPECT_TRUE(registry.Run(7, doc, host));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(registry.IsChecked(7, doc));
}

} // namespace
} // namespace zelvin
