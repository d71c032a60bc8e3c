/*
 * Runs commands through ExecuteCommand and checks what they do to the document, the view, the
 * status bar and the messages. A ScriptedHost stands in for the window: it records the surface
 * calls, dialogs and status texts, and supplies the answers a user would give. A message recorder
 * collects the texts that would be shown. ExecuteCommand returns true when the command was enabled
 * and ran, even if it then stopped with a message or a cancelled dialog, so the tests look at the
 * effects as well.
 */
#include "document/CommandRegistry.h"
#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "document/commands/ConstructionCommands.h"
#include "document/commands/FourierCommands.h"

#include "DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "document/io/MaterialFiles.h"
#include "engine/LayerDrawing.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::PutLayer;
using testing::ScriptedHost;

// Each test gets its own document, host and recorder. The helpers bring the document step by step
// to a wall, to confirmed boundary conditions and to a finished run.
class CommandFixture : public ::testing::Test {
  protected:
    CommandFixture() : doc(state) {}

    // The brick wall: plaster, 240 mm brick, cement mortar.
    void AddWall() {
        // Each layer starts where the one before it ends, at 120 and at 360, because the layer
        // check reports a gap as an error.
        PutLayer(doc.field(), MakeLayer(100, 120, "石灰石膏砂浆", 0.76f, 1500, 1.05f, 9.44f));
        PutLayer(doc.field(), MakeLayer(120, 360, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
        PutLayer(doc.field(), MakeLayer(360, 380, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f));
    }
    // As after confirming the boundary-conditions dialog.
    void ConfirmBoundary() {
        // This flag enables the temperature command; the city set below is the one the verdict
        // message must name.
        doc.computeEnabled = true;
        doc.airConditionedRoom = false;
        doc.verdictCityName = "北京";
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures in
    // the same test may just follow from the first.
    void Compute() {
        AddWall();
        ConfirmBoundary();
        ASSERT_TRUE(ExecuteCommand(kCommandTemperature, doc, host));
        ASSERT_EQ(doc.field().fieldComputed, 1);
        // Wipes what the run left behind, so that callers see only their own messages and drawing.
        // The counter surfaceRequests is not reset and has to be compared with an earlier reading.
        messages.clear();
        host.surface.clear();
    }

    // Must stay ahead of doc, which is constructed from it: members are built in the order of
    // declaration.
    ProcessState state;
    CZelvinDoc doc;
    ScriptedHost host;
    ScopedMessageRecorder messages;
};

// On an empty document the first three are refused because layers, confirmed conditions or results
// are absent, and the fourth because its id is unknown. A refusal leaves no trace: no mode change,
// no status text, not even a request for a surface.
TEST_F(CommandFixture, ADisabledCommandDoesNothing) {
    EXPECT_FALSE(ExecuteCommand(kCommandModifyLayer, doc, host));
    EXPECT_FALSE(ExecuteCommand(kCommandTemperature, doc, host));
    EXPECT_FALSE(ExecuteCommand(kCommandIndoorSide, doc, host));
    EXPECT_FALSE(ExecuteCommand("calc.no-such-command", doc, host));
    EXPECT_FALSE(state.modifyMode);
    EXPECT_TRUE(host.statusPanes.empty());
    EXPECT_EQ(host.surfaceRequests, 0);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CommandFixture, ModifyToggleShowsTheCornerAndSwitchesCreateModeOff) {
    AddWall();
    // The view scrolled 30 columns right and 7 rows up from the lower-left corner.
    host.scroller.Layout(100, 100);
    host.scroller.Horizontal(ViewScroller::ThumbPosition, 30);
    // The vertical position counts from the top, so the bottom is the maximum and 7 less is 7 rows
    // up.
    host.scroller.Vertical(ViewScroller::ThumbPosition, host.scroller.vScrollMax() - 7);
    // Create mode is switched on first so that the test can see the command turn it off.
    state.createMode = true;
    ASSERT_TRUE(ExecuteCommand(kCommandModifyLayer, doc, host));
    EXPECT_TRUE(state.modifyMode);
    EXPECT_FALSE(state.createMode);
    ASSERT_EQ(host.statusPanes.size(), 1u);
    EXPECT_EQ(host.statusPanes[0].first, 1);
    // The text gives twice the scroll offset: 30 columns read as X=60 and 7 rows as Y=14.
    EXPECT_EQ(host.statusPanes[0].second, "当前窗口左下角坐标：X=60 Y=14");

    ASSERT_TRUE(ExecuteCommand(kCommandModifyLayer, doc, host));
    EXPECT_FALSE(state.modifyMode);
    // Leaving modify mode does not bring back the create mode that was on before it.
    EXPECT_FALSE(state.createMode);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CommandFixture, GridToggleRedrawsTheLiveLayersWithTheNewSetting) {
    AddWall();
    // The reference drawing below uses the same layer set, so the deleted flag affects both sides
    // alike.
    doc.field().layerSet.layerFlags[1].deleted = 1;
    // The view scrolled 30 columns right: the layers are drawn where its window shows them.
    host.scroller.Layout(100, 100);
    host.scroller.Horizontal(ViewScroller::ThumbPosition, 30);
    ASSERT_TRUE(ExecuteCommand(kCommandShowGrid, doc, host));
    EXPECT_TRUE(doc.field().showGrid);
    RecordingSurface expected;
    // The expected calls come from DrawLayerSet itself with the same offset of 30, so the test
    // follows changes in how layers look and checks only that the command passes the right set,
    // geometry and grid setting.
    DrawLayerSet(expected, doc.field().layerSet, state.viewGeometry(30), true);
    // Without this, two empty recordings would count as equal.
    ASSERT_FALSE(expected.calls().empty());
    ASSERT_EQ(host.surface.calls().size(), expected.calls().size());
    for (std::size_t k = 0; k < expected.calls().size(); ++k) {
        EXPECT_EQ(host.surface.calls()[k].x1, expected.calls()[k].x1) << k;
        EXPECT_EQ(host.surface.calls()[k].x2, expected.calls()[k].x2) << k;
    }
    // A surface that was obtained must be given back, once per command.
    EXPECT_EQ(host.surfaceReleases, 1);

    host.surface.clear();
    ASSERT_TRUE(ExecuteCommand(kCommandShowGrid, doc, host));
    EXPECT_FALSE(doc.field().showGrid);
    RecordingSurface withoutGrid;
    DrawLayerSet(withoutGrid, doc.field().layerSet, state.viewGeometry(30), false);
    EXPECT_EQ(host.surface.calls().size(), withoutGrid.calls().size());
    EXPECT_FALSE(doc.IsModified());
}

// With no view the commands still run and the grid setting still changes; since no surface was
// obtained, none may be released.
TEST_F(CommandFixture, DrawingCommandsRunWithoutAView) {
    AddWall();
    host.hasView = false;
    ASSERT_TRUE(ExecuteCommand(kCommandShowGrid, doc, host));
    ASSERT_TRUE(ExecuteCommand(kCommandKAndD, doc, host));
    EXPECT_TRUE(doc.field().showGrid);
    EXPECT_EQ(host.surfaceReleases, 0);
}

TEST_F(CommandFixture, SortOrdersTheLayersAndResetsTheEdges) {
    // The right-hand layer goes in first, so the order has to change. The two meet at 360, which
    // lets the check pass without a message.
    PutLayer(doc.field(), MakeLayer(360, 380, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f));
    PutLayer(doc.field(), MakeLayer(100, 360, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
    ASSERT_TRUE(ExecuteCommand(kCommandSortLayers, doc, host));
    const Rect& set = doc.field().layerSet;
    EXPECT_EQ(set.layers[0].xLeft, 100);
    EXPECT_EQ(set.layers[1].xLeft, 360);
    // After sorting, the two outer ends of the wall carry 3: slot 0 of the first layer and slot 2
    // of the last. At the joint, slot 2 of the first layer is 0.
    EXPECT_EQ(set.layers[0].edgeType[0], 3);
    EXPECT_EQ(set.layers[1].edgeType[2], 3);
    EXPECT_EQ(set.layers[0].edgeType[2], 0);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CommandFixture, SortStopsAtAGapWithTheCheckMessage) {
    PutLayer(doc.field(), MakeLayer(100, 120, "石灰石膏砂浆", 0.76f, 1500, 1.05f, 9.44f));
    // Starts at 130 while the first layer ends at 120, which leaves a gap of 10. The message
    // counts rectangles from 1, so layers 0 and 1 are named as 1 and 2.
    PutLayer(doc.field(), MakeLayer(130, 370, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
    ASSERT_TRUE(ExecuteCommand(kCommandSortLayers, doc, host));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "第 1 个矩形与第 2 个矩形不连接 !");
    EXPECT_EQ(doc.field().layerSet.layers[0].edgeType[0], 0)
        << "the edges are not reset after a failed check";
}

TEST_F(CommandFixture, TemperatureClosesTheDayRunsAndJudgesWithTheConfirmedCity) {
    AddWall();
    ConfirmBoundary();
    // Slot 24 is the end of the day and must repeat slot 0. The 99 is a value that shows whether
    // the command really overwrites it in all three series.
    doc.field().indoorAirHourly[24] = 99;
    doc.field().outdoorAirHourly[24] = 99;
    doc.field().solarHourly[24] = 99;
    ASSERT_TRUE(ExecuteCommand(kCommandTemperature, doc, host));
    const TempField& f = doc.field();
    EXPECT_EQ(f.indoorAirHourly[24], f.indoorAirHourly[0]);
    EXPECT_EQ(f.outdoorAirHourly[24], f.outdoorAirHourly[0]);
    EXPECT_EQ(f.solarHourly[24], f.solarHourly[0]);
    EXPECT_EQ(f.fieldComputed, 1);
    ASSERT_FALSE(messages.messages().empty());
    // The last message is the verdict, and it must name the city from ConfirmBoundary.
    EXPECT_NE(messages.messages().back().find("北京"), std::string::npos) << messages.messages().back();
    EXPECT_FALSE(host.surface.texts().empty()) << "the run draws its progress on the view";
    EXPECT_EQ(host.surfaceReleases, 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CommandFixture, KAndDListingDrawsOnTheView) {
    AddWall();
    ASSERT_TRUE(ExecuteCommand(kCommandKAndD, doc, host));
    EXPECT_FALSE(host.surface.texts().empty());
    EXPECT_EQ(host.surfaceReleases, 1);
}

TEST_F(CommandFixture, SlowDrawToggles) {
    ASSERT_TRUE(ExecuteCommand(kCommandSlowDraw, doc, host));
    EXPECT_TRUE(doc.field().slowDraw);
    EXPECT_TRUE(CommandRegistry::Instance().IsChecked(kCommandSlowDraw, doc));
    ASSERT_TRUE(ExecuteCommand(kCommandSlowDraw, doc, host));
    EXPECT_FALSE(doc.field().slowDraw);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CommandFixture, ChartsDrawOnTheFirstView) {
    Compute();
    for (std::string_view id : {kCommandOutdoorSide, kCommandIndoorSide, kCommandEnvelopeAttenuation}) {
        // Cleared for each chart, so that drawing left by the one before cannot make this check
        // pass.
        host.surface.clear();
        ASSERT_TRUE(ExecuteCommand(id, doc, host)) << id;
        EXPECT_FALSE(host.surface.calls().empty()) << id;
    }
    EXPECT_FALSE(ExecuteCommand(kCommandTwoWayWave, doc, host)) << "the indoor air is constant";
}

// Follows the order a user must keep: the harmonic commands are refused until the Fourier command
// has set fourierReady.
TEST_F(CommandFixture, FourierThenTheHarmonicCommands) {
    Compute();
    EXPECT_FALSE(ExecuteCommand(kCommandApproximation, doc, host));
    ASSERT_TRUE(ExecuteCommand(kCommandFourier, doc, host));
    EXPECT_TRUE(doc.fourierReady);
    EXPECT_EQ(messages.messages().size(), 2u);
    // The zeroth coefficient is the mean of the sol-air series.
    EXPECT_FLOAT_EQ(doc.fourier.A[0], doc.field().seriesStats[kSolAir][kMean]);

    // Cancelled: nothing further.
    messages.clear();
    const int requestsBefore = host.surfaceRequests;
    // An order of -1 stands for a cancelled dialog. The command still counts as run, but shows no
    // message and asks for no surface.
    host.harmonicOrder = -1;
    ASSERT_TRUE(ExecuteCommand(kCommandApproximation, doc, host));
    EXPECT_EQ(host.harmonicDialogs, 1);
    EXPECT_EQ(host.harmonicInitialOrder, 0);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(host.surfaceRequests, requestsBefore) << "a cancelled dialog draws nothing";

    host.harmonicOrder = 3;
    ASSERT_TRUE(ExecuteCommand(kCommandApproximation, doc, host));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find(" 室外综合温度的 3 阶 Fourier 级数叠加近似"), std::string::npos);
    EXPECT_FALSE(host.surface.calls().empty());

    messages.clear();
    // Zero is a real choice, unlike -1: it reports the mean value A[0] instead of a harmonic.
    host.harmonicOrder = 0;
    ASSERT_TRUE(ExecuteCommand(kCommandSingleHarmonic, doc, host));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].starts_with(" 室外综合温度的平均值: A[0]=")) << messages.messages()[0];
}

TEST_F(CommandFixture, DialogCommandsGoToTheirForms) {
    AddWall();
    // The forms are opened with the program's data directory in place, and the test ends by
    // checking that no termination was recorded.
    state.SetDataDirectory(std::string(ZELVIN_BIN_DIR) + "/");
    ASSERT_TRUE(ExecuteCommand(kCommandBoundaryConditions, doc, host));
    EXPECT_EQ(host.boundaryDialogs, 1);
    ASSERT_TRUE(ExecuteCommand(kCommandCreateLayer, doc, host));
    EXPECT_EQ(host.materialDialogs, 1);
    EXPECT_TRUE(messages.terminations().empty());
}

// A recent list with a row outside the bounds: the row is left out and named when the list is
// read, and the file stays as the user has it until the list is changed.
TEST_F(CommandFixture, ARecentRowOutsideTheBoundsIsLeftOutAndTheFileKeptUntilTheListChanges) {
    testing::ScratchFolder folder;
    state.SetDataDirectory(std::string(ZELVIN_BIN_DIR) + "/");
    state.SetUserDataDirectory(folder.path() + "/");
    // Seven rows, of which the third has a conductivity of 900, above the limit of 500. Its name
    // is written in GBK, the encoding of the file, while the message below is compared in UTF-8.
    std::string list;
    for (int k = 1; k <= 7; ++k)
        list +=
            (k == 3 ? Utf8ToGbk("超导砖") + " 900 1800 1.05\n" : "m" + std::to_string(k) + " 0.5 1000 1\n");
    list += "_ 0 0 0\n"; // past the seventh row: never read
    testing::WriteBytes(state.recentListPath, list);

    ASSERT_TRUE(ExecuteCommand(kCommandCreateLayer, doc, host));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find(
                  "第 3 行 <超导砖> 已略去: 导热系数 λ应在 0.001 ~ 500 W/(m·K) 之间（输入的是 900）。"),
              std::string::npos)
        << messages.messages()[0];
    // Slots count from 1 like the rows of the file. The refused row leaves its slot blank and
    // later rows do not move up, so m4 is still in slot 4.
    EXPECT_TRUE(state.recentMaterials[3].name.empty());
    EXPECT_EQ(state.recentMaterials[3].conductivity, 0);
    EXPECT_EQ(state.recentMaterials[4].name, "m4");

    ASSERT_TRUE(doc.OnSaveDocument(folder.file("wall.zld")).ok);
    // Saving without a change leaves the file byte for byte as it was, with the refused row and
    // the unread eighth row still in it.
    EXPECT_EQ(testing::ReadBytes(state.recentListPath), list);
    // Changing one value, from 0.5 to 0.6, is enough for the next save to write the whole list
    // anew from memory.
    state.recentMaterials[1].conductivity = 0.6f;
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("wall.zld")).ok);
    EXPECT_EQ(testing::ReadBytes(state.recentListPath), FormatRecentMaterials(state.recentMaterials));
}

} // namespace
} // namespace zelvin
