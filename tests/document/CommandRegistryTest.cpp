/*
 * Checks which commands a document offers in each state, and how a command registry answers
 * lookups, orders its menus and toolbar, and runs its rows. The rule tests bring a fresh document
 * into a named state, ask each row of the shared registry whether it is enabled or checked, and
 * compare complete sets, so an extra command fails as surely as a lost one. The layout and prompt
 * tests pin the order and wording of that shared table. Tests that add or remove rows do so on a
 * local registry, which leaves CommandRegistry::Instance() unchanged for the others.
 */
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

// One layer, from x = 100 to x = 340, is enough to bring in the commands that kWithLayers lists
// beyond kAlways.
void AddLayers(CZelvinDoc& doc) {
    PutLayer(doc.field(), MakeLayer(100, 340, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
}
// A computed day; `indoor` and `solAir` say whether each wave varies.
void Computed(CZelvinDoc& doc, bool indoor, bool solAir, int fieldComputed = 1) {
    AddLayers(doc);
    doc.computeEnabled = true;
    TempField& f = doc.field();
    // An int rather than a bool, because the rules tell 1 from other non-zero values; the case
    // fieldComputedTwo passes 2.
    f.fieldComputed = fieldComputed;
    // No calculation runs here: the statistics are written directly. A wave varies when its
    // maximum lies above its minimum, so 28 over 26 is a wave, while 26 over 26 is constant air.
    // The sol-air pair below works the same way with 54.5 or 30 over 30.
    f.seriesStats[kIndoorAir][kMax] = indoor ? 28.0f : 26.0f;
    f.seriesStats[kIndoorAir][kMin] = 26.0f;
    f.seriesStats[kSolAir][kMax] = solAir ? 54.5f : 30.0f;
    f.seriesStats[kSolAir][kMin] = 30.0f;
}

// One document state with the exact sets of commands expected to be enabled and checked in it. The
// sets hold views of string literals, so nothing has to keep the text alive.
struct RuleCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and use only
    // characters GoogleTest accepts there, which rules out spaces and hyphens.
    const char* name;
    std::function<void(CZelvinDoc&)> setUp;
    std::set<std::string_view> enabled;
    std::set<std::string_view> checked;
};

// Enabled even on a new document without layers, so these ids must also appear in each larger set.
const std::set<std::string_view> kAlways = {"layer.create", "view.grid", "view.slow-draw"};
// Written out in full, with the three ids of kAlways among them. The order has no meaning, since a
// std::set sorts its entries.
const std::set<std::string_view> kWithLayers = {"layer.create",
                                                "layer.modify",
                                                "view.grid",
                                                "layer.sort",
                                                "calc.boundary",
                                                "calc.k-and-d",
                                                "view.slow-draw",
                                                "winter.conditions",
                                                "winter.insulation",
                                                "winter.condensation",
                                                "winter.condensation-by-thickness"};
// Takes the base by value, so the shared constants stay as they are and each case gets its own
// enlarged copy.
std::set<std::string_view> Plus(std::set<std::string_view> base,
                                std::initializer_list<std::string_view> more) {
    base.insert(more);
    return base;
}

class CommandRules : public ::testing::TestWithParam<RuleCase> {};

// Runs once for each RuleCase below, with a state and document of its own, so no flag carries over
// from one case to the next.
TEST_P(CommandRules, EnabledAndCheckedCommands) {
    ProcessState state;
    CZelvinDoc doc(state);
    GetParam().setUp(doc);
    std::set<std::string_view> enabled, checked;
    // Walks the registry's own rows instead of a list kept here. A newly registered command that
    // is enabled in some state therefore fails that case until its id is added to the expected
    // set.
    for (const Command& command : CommandRegistry::Instance().commands()) {
        // Enabled and checked are collected separately because neither implies the other: with
        // layers but no mode on, layer.modify is enabled and not checked.
        if (IsCommandEnabled(command.id, doc))
            enabled.insert(command.id);
        if (CommandRegistry::Instance().IsChecked(command.id, doc))
            checked.insert(command.id);
    }
    EXPECT_EQ(enabled, GetParam().enabled);
    EXPECT_EQ(checked, GetParam().checked);
}

// The cases build on one another: layers, then confirmed boundary conditions, then a computed day.
// On a computed day the two waves decide which attenuation chart is offered. Only sol-air varying
// gives chart.envelope-attenuation, only indoor air gives chart.inner-surface-attenuation, both
// give chart.two-way alone, and neither gives none of the three.
INSTANTIATE_TEST_SUITE_P(
    States, CommandRules,
    ::testing::Values(
        RuleCase{"newDocument", [](CZelvinDoc&) {}, kAlways, {}},
        RuleCase{"withLayers", AddLayers, kWithLayers, {}},
        RuleCase{"boundaryConfirmed",
                 [](CZelvinDoc& d) {
                     AddLayers(d);
                     // With layers present, this flag alone adds calc.temperature; the charts
                     // still wait for fieldComputed.
                     d.computeEnabled = true;
                 },
                 Plus(kWithLayers, {"calc.temperature"}),
                 {}},
        RuleCase{"outdoorWave",
                 [](CZelvinDoc& d) { Computed(d, false, true); },
                 Plus(kWithLayers, {"calc.temperature", "chart.outdoor-side", "chart.indoor-side",
                                    "analysis.fourier", "chart.envelope-attenuation", "calc.harmonic-check"}),
                 {}},
        RuleCase{
            "indoorWave",
            [](CZelvinDoc& d) { Computed(d, true, false); },
            Plus(kWithLayers, {"calc.temperature", "chart.outdoor-side", "chart.indoor-side",
                               "analysis.fourier", "chart.inner-surface-attenuation", "calc.harmonic-check"}),
            {}},
        RuleCase{"bothWaves",
                 [](CZelvinDoc& d) { Computed(d, true, true); },
                 Plus(kWithLayers, {"calc.temperature", "chart.outdoor-side", "chart.indoor-side",
                                    "analysis.fourier", "chart.two-way", "calc.harmonic-check"}),
                 {}},
        RuleCase{"noWave",
                 [](CZelvinDoc& d) { Computed(d, false, false); },
                 Plus(kWithLayers, {"calc.temperature", "chart.outdoor-side", "chart.indoor-side",
                                    "analysis.fourier", "calc.harmonic-check"}),
                 {}},
        // Only the Fourier command asks for a non-zero flag; the charts want exactly 1.
        RuleCase{"fieldComputedTwo",
                 [](CZelvinDoc& d) { Computed(d, false, true, 2); },
                 Plus(kWithLayers, {"calc.temperature", "analysis.fourier"}),
                 {}},
        RuleCase{
            "fourierReady",
            [](CZelvinDoc& d) {
                // The same state as outdoorWave, so the two extra ids, analysis.approximation and
                // analysis.single-harmonic, come from fourierReady alone.
                Computed(d, false, true);
                d.fourierReady = true;
            },
            Plus(kWithLayers, {"calc.temperature", "chart.outdoor-side", "chart.indoor-side",
                               "analysis.fourier", "chart.envelope-attenuation", "analysis.approximation",
                               "analysis.single-harmonic", "calc.harmonic-check"}),
            {}},
        RuleCase{"modesOn",
                 [](CZelvinDoc& d) {
                     // No layers are added, which shows that these three check marks follow their
                     // flags even on an empty document.
                     d.state().createMode = true;
                     d.field().showGrid = true;
                     d.field().slowDraw = true;
                 },
                 kAlways,
                 {"layer.create", "view.grid", "view.slow-draw"}},
        RuleCase{"modifyMode",
                 [](CZelvinDoc& d) {
                     // Layers come first so that layer.modify is enabled as well as checked.
                     AddLayers(d);
                     d.state().modifyMode = true;
                 },
                 kWithLayers,
                 {"layer.modify"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening a file brings the layers back but not the results, so commands that show or build on
// results must be off until the temperature run is repeated.
TEST(CommandRules, AfterAnOpenEveryResultCommandWaitsForANewRun) {
    testing::ScratchFolder folder;
    ProcessState state;
    CZelvinDoc doc(state);
    ScopedMessageRecorder messages;
    // Both waves and the Fourier flag are set so that the document has results to lose; otherwise
    // the checks after the open would prove little.
    Computed(doc, true, true);
    doc.fourierReady = true;
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("wall.zld")).ok);
    // The same document object is reopened, so a flag that opening failed to reset would still be
    // set and show up below.
    ASSERT_TRUE(doc.OnOpenDocument(folder.file("wall.zld")).ok);
    for (std::string_view id :
         {"calc.temperature", "chart.outdoor-side", "chart.indoor-side", "chart.two-way",
          "chart.envelope-attenuation", "chart.inner-surface-attenuation", "analysis.fourier",
          "analysis.approximation", "analysis.single-harmonic", "calc.harmonic-check"})
        EXPECT_FALSE(IsCommandEnabled(id, doc)) << id;
    // These need layers, so the loop also proves that the wall came back from the file.
    for (std::string_view id : kWithLayers)
        EXPECT_TRUE(IsCommandEnabled(id, doc)) << id;
}

// An unknown id is an ordinary negative answer at each entry point: a null pointer from Find and
// false from the others. Callers that dereference the result of Find must therefore know that the
// id exists.
TEST(CommandRegistry, AnUnknownCommandIsNeitherEnabledNorCheckedAndDoesNotRun) {
    ProcessState state;
    CZelvinDoc doc(state);
    testing::ScriptedHost host;
    EXPECT_EQ(CommandRegistry::Instance().Find("calc.no-such-command"), nullptr);
    EXPECT_FALSE(IsCommandEnabled("calc.no-such-command", doc));
    EXPECT_FALSE(CommandRegistry::Instance().IsChecked("calc.no-such-command", doc));
    EXPECT_FALSE(ExecuteCommand("calc.no-such-command", doc, host));
}

// A menu as the window shows it: each item's id and text, "-" for a separator line.
std::vector<std::string> MenuLayout(const CommandRegistry& registry, std::string_view menu) {
    std::vector<std::string> items;
    for (const Command* command : registry.MenuItems(menu)) {
        // The line belongs to the item after it, so a menu whose first item has the flag starts
        // with "-", as the first menu below does.
        if (command->separatorBefore)
            items.push_back("-");
        items.push_back(std::string(command->id) + " " + std::string(command->text));
    }
    return items;
}

TEST(CommandRegistry, TheDocumentMenusInOrder) {
    const CommandRegistry& registry = CommandRegistry::Instance();
    // A row with an empty menu name adds no menu: view.slow-draw is such a row, and still just two
    // names are listed.
    EXPECT_EQ(registry.Menus(), (std::vector<std::string_view>{"墙体构造", "计算分析"}));
    EXPECT_EQ(MenuLayout(registry, "墙体构造"),
              (std::vector<std::string>{"-", "layer.create 生成1层构造层", "-", "layer.modify 修改1层构造层",
                                        "-", "view.grid 显示计算网格", "-", "layer.sort 构造层左右排序"}));
    // Neighbours without "-" between them form one group, such as the three analysis items or the
    // four winter items.
    EXPECT_EQ(MenuLayout(registry, "计算分析"),
              (std::vector<std::string>{"calc.boundary 边界条件",
                                        "-",
                                        "calc.temperature 计算温度分布",
                                        "-",
                                        "calc.k-and-d K 值 、D 值",
                                        "-",
                                        "chart.outdoor-side 室外侧温度、热流",
                                        "-",
                                        "chart.indoor-side 室内侧温度、热流",
                                        "-",
                                        "chart.envelope-attenuation 围护结构衰减、延迟",
                                        "-",
                                        "chart.inner-surface-attenuation 室内表面衰减、延迟",
                                        "-",
                                        "chart.two-way 最高温度、衰减和延迟",
                                        "-",
                                        "analysis.fourier Fourier级数系数、初始相位",
                                        "analysis.approximation n阶谐波逼近",
                                        "analysis.single-harmonic 第n阶谐波振幅、初始相位",
                                        "-",
                                        "calc.harmonic-check 谐波法校核",
                                        "-",
                                        "winter.conditions 冬季计算条件",
                                        "winter.insulation 冬季保温验算",
                                        "winter.condensation 内部冷凝验算",
                                        "winter.condensation-by-thickness 冷凝分布图按厚度"}));
}

// The toolbar has an order of its own: calc.k-and-d comes before calc.boundary and the indoor
// chart before the outdoor one, the reverse of the menu.
TEST(CommandRegistry, TheToolbarButtonsInOrder) {
    std::vector<std::string_view> ids;
    for (const Command* command : CommandRegistry::Instance().ToolbarItems()) {
        EXPECT_FALSE(command->gapBefore) << command->id;
        ids.push_back(command->id);
    }
    EXPECT_EQ(ids, (std::vector<std::string_view>{
                       "layer.create", "layer.modify", "view.grid", "view.slow-draw", "calc.k-and-d",
                       "calc.boundary", "calc.temperature", "chart.indoor-side", "chart.outdoor-side",
                       "chart.envelope-attenuation", "chart.inner-surface-attenuation", "chart.two-way"}));
    // The slow-draw button has no menu and no menu text; the window names it by its tooltip.
    EXPECT_TRUE(CommandRegistry::Instance().Find("view.slow-draw")->menu.empty());
    EXPECT_TRUE(CommandRegistry::Instance().Find("view.slow-draw")->text.empty());
}

// A prompt holds the status line text, a newline and the tooltip. It may also have no newline, as
// for calc.k-and-d, or be empty, as for layer.sort.
TEST(CommandRegistry, PromptsAreStatusLineThenTooltip) {
    EXPECT_EQ(CommandRegistry::Instance().Find("calc.boundary")->prompt,
              "计算温度分布时所依据的边界条件\n室内外边界条件");
    EXPECT_EQ(CommandRegistry::Instance().Find("calc.k-and-d")->prompt, "传热系数 K 和 热惰性指标 D ");
    EXPECT_EQ(CommandRegistry::Instance().Find("chart.outdoor-side")->prompt,
              "显示室外空气温度、外壁面温度变化曲线\n显示室外空气温度、外壁面温度变化曲线 ");
    EXPECT_TRUE(CommandRegistry::Instance().Find("layer.sort")->prompt.empty());
    EXPECT_EQ(CommandRegistry::Instance().Find("analysis.single-harmonic")->prompt,
              "室外综合温度第n阶谐波的振幅和初始相位\n室外综合温度第n阶谐波的振幅和初始相位");
    // Where both halves are given they are the same text, except for the boundary conditions.
    for (const Command& command : CommandRegistry::Instance().commands()) {
        const auto cut = command.prompt.find('\n');
        if (cut == std::string_view::npos || command.id == "calc.boundary")
            continue;
        // The second half is cut to the byte length of the first, so a longer tail such as the
        // trailing space in the chart.outdoor-side tooltip does not count. With "ab\nab " the cut
        // is 2, and both sides give "ab".
        EXPECT_EQ(command.prompt.substr(0, cut), command.prompt.substr(cut + 1, cut)) << command.id;
    }
}

TEST(CommandRegistry, ARowIsRefusedWithoutAnIdOrHandlerOrWithATakenId) {
    CommandRegistry registry;
    auto run = [](CZelvinDoc&, Host&) {};
    EXPECT_TRUE(registry.Add({.id = "test.a", .text = "a", .run = run}));
    // A refused row leaves the first one in place, which is why the text of test.a is still "a"
    // further down.
    EXPECT_FALSE(registry.Add({.id = "test.a", .text = "b", .run = run}));
    EXPECT_FALSE(registry.Add({.id = "", .text = "c", .run = run}));
    // No run handler is given, so the row is refused even though its id is free.
    EXPECT_FALSE(registry.Add({.id = "test.b", .text = "d"}));
    ASSERT_EQ(registry.commands().size(), 1u);
    EXPECT_EQ(registry.Find("test.a")->text, "a");
    EXPECT_TRUE(registry.Remove("test.a"));
    // Removing an id a second time reports false, so the return value tells whether a row was
    // really taken out.
    EXPECT_FALSE(registry.Remove("test.a"));
    EXPECT_TRUE(registry.commands().empty());
}

TEST(CommandRegistry, MenusAndItemsFollowTheirPlacesNotTheOrderAdded) {
    CommandRegistry registry;
    auto run = [](CZelvinDoc&, Host&) {};
    registry.AddMenu("B", 20);
    registry.AddMenu("A", 10);
    // Had the 5 taken effect, B would come before A at 10. The expected order A, B shows that it
    // did not.
    registry.AddMenu("B", 5); // keeps its first place
    registry.Add({.id = "test.c", .run = run, .menu = "B", .menuPosition = 30, .toolbarPosition = 2});
    // A row may name a menu that was not declared; that menu is then listed after the declared
    // ones.
    registry.Add({.id = "test.d", .run = run, .menu = "Undeclared"});
    registry.Add({.id = "test.a", .run = run, .menu = "B", .menuPosition = 10, .toolbarPosition = 1});
    // Shares position 10 with test.a and was added later, so it comes second. It has no toolbar
    // position and is therefore left out of the toolbar.
    registry.Add({.id = "test.b", .run = run, .menu = "B", .menuPosition = 10});
    EXPECT_EQ(registry.Menus(), (std::vector<std::string_view>{"A", "B", "Undeclared"}));
    std::vector<std::string_view> ids;
    for (const Command* command : registry.MenuItems("B"))
        ids.push_back(command->id);
    // Positions 10, 10 and 30 give a, b, c, although c was added first.
    EXPECT_EQ(ids, (std::vector<std::string_view>{"test.a", "test.b", "test.c"}));
    ids.clear();
    for (const Command* command : registry.ToolbarItems())
        ids.push_back(command->id);
    EXPECT_EQ(ids, (std::vector<std::string_view>{"test.a", "test.c"}));
    EXPECT_TRUE(registry.MenuItems("").empty());
}

// The enabled rule is asked again at each run, so a change in state takes effect without touching
// the row.
TEST(CommandRegistry, ADisabledCommandDoesNotRun) {
    ProcessState state;
    CZelvinDoc doc(state);
    testing::ScriptedHost host;
    CommandRegistry registry;
    int runs = 0;
    bool allow = false;
    // The lambdas hold allow and runs by reference: the test flips the rule from outside, and the
    // check mark appears once the handler has counted a run.
    registry.Add({.id = "test.g",
                  .enabled = [&](const CZelvinDoc&) { return allow; },
                  .checked = [&](const CZelvinDoc&) { return runs > 0; },
                  .run = [&](CZelvinDoc&, Host&) { ++runs; }});
    EXPECT_FALSE(registry.Run("test.g", doc, host));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(registry.IsChecked("test.g", doc));
    allow = true;
    EXPECT_TRUE(registry.Run("test.g", doc, host));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(registry.IsChecked("test.g", doc));
}

} // namespace
} // namespace zelvin
