// A whole session in the window: draw a section, choose its climate, calculate, look at every
// chart and analysis, save and reopen.
#include "UiSession.h"

#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "document/commands/ConstructionCommands.h"
#include "document/commands/FourierCommands.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace zelvin {
namespace {

using testing::ButtonWithText;
using testing::UiSession;
using testing::WhenModalAppears;

// The tree item of a library material by its name, -1 when there is none.
int TreeItemOf(const MaterialForm& form, const char* nameUtf8) {
    // An item counts when its material index is 0 or more as well as when its text matches, so an
    // entry with the same text but a negative index is passed over. The first match wins. The
    // result is a position in TreeItems(), the number OnSelchangedMaterialTree takes, and not the
    // material index itself.
    const auto& items = form.TreeItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].material >= 0 && items[i].text == nameUtf8)
            return static_cast<int>(i);
    return -1;
}

// Searches the form's city list from the front and gives the position that OnItemchangedCityList
// takes, or -1 when the name is not listed.
int CityOf(const BoundaryForm& form, const char* nameUtf8) {
    for (int i = 0; i < form.CityCount(); ++i)
        if (form.CityName(i) == nameUtf8)
            return i;
    return -1;
}

// The pictures on the canvas differ (a command drew something).
bool Differs(const QImage& a, const QImage& b) {
    // A change of size counts as a difference too, so a canvas that was rebuilt at another size
    // between the two pictures also passes.
    return a.size() != b.size() || a != b;
}

TEST(SessionTest, DrawCalculateAnalyseSaveAndReopen) {
    UiSession s;
    // Disabled in a new document and again after reopening; in between they are released in
    // stages, by the boundary conditions, the temperature run and the Fourier analysis.
    const std::string_view resultCommands[] = {
        kCommandTemperature,  kCommandOutdoorSide,         kCommandIndoorSide,
        kCommandTwoWayWave,   kCommandEnvelopeAttenuation, kCommandInnerSurfaceAttenuation,
        kCommandFourier,      kCommandApproximation,       kCommandSingleHarmonic,
        kCommandHarmonicCheck};
    const std::string_view layerCommands[] = {kCommandModifyLayer, kCommandSortLayers,
                                              kCommandBoundaryConditions, kCommandKAndD};

    // A new document: only what needs no layers.
    EXPECT_TRUE(s.enabled(kCommandCreateLayer));
    EXPECT_TRUE(s.enabled(kCommandShowGrid));
    EXPECT_TRUE(s.enabled(kCommandSlowDraw));
    for (std::string_view id : layerCommands)
        EXPECT_FALSE(s.enabled(id)) << id;
    for (std::string_view id : resultCommands)
        EXPECT_FALSE(s.enabled(id)) << id;
    for (std::string_view id :
         {CMainFrame::kEditUndo, CMainFrame::kEditCut, CMainFrame::kEditCopy, CMainFrame::kEditPaste})
        EXPECT_FALSE(s.enabled(id)) << id;

    // Two layers: each after choosing its material in the material dialog.
    std::string chosen[2];
    // The material answer captures row by reference, so one lambda serves both layers: changing
    // row before the next command changes which radio button and which material it picks.
    int row = 2;
    // The scripted host calls this after OnInitDialog, so the radio buttons and the tree are
    // already filled. Returning true makes the host go on to OnConfirm.
    s.host.material = [&](MaterialForm& form) {
        form.ClickRadio(form.controls.radio[static_cast<std::size_t>(row)]);
        const int item = TreeItemOf(form, row == 2 ? "重砂浆粘土砖砌体" : "聚苯乙烯泡沫塑料");
        EXPECT_GE(item, 0);
        form.OnSelchangedMaterialTree(item);
        // The text is taken from the tree and not from the literal, and is compared with the
        // stored layer's materialName further down.
        chosen[row == 2 ? 0 : 1] = form.TreeItems()[static_cast<std::size_t>(item)].text;
        return true;
    };
    s.host.layer = [](LayerForm& form) {
        (void)form;
        // kModify makes the host call OnModify, as the dialog's button would; if that refuses, the
        // host reports kKeep instead.
        return int(LayerForm::kModify);
    };
    ASSERT_TRUE(s.frame.runCommand(kCommandCreateLayer));
    EXPECT_TRUE(s.state.createMode);
    EXPECT_TRUE(s.checked(kCommandCreateLayer));
    // The selected material counts from 1 while the radio array counts from 0: row 2 gives
    // material 3.
    EXPECT_EQ(s.state.selectedRecentMaterial, 3);
    // The horizontal distance sets the thickness: 540 - 300 = 240.
    s.drag(QPoint(300, 300), QPoint(540, 300));
    // Finishing a drag ends create mode, which is why the command is run again before the second
    // layer is drawn.
    EXPECT_FALSE(s.checked(kCommandCreateLayer));
    EXPECT_TRUE(s.enabled(kCommandBoundaryConditions));

    row = 3;
    ASSERT_TRUE(s.frame.runCommand(kCommandCreateLayer));
    s.drag(QPoint(300, 300), QPoint(380, 300));

    const Rect& set = s.doc.field().layerSet;
    // The count has to stop the test when it is wrong, because the lines below read both layers.
    ASSERT_EQ(set.layerCount, 2);
    // The second drag starts at x = 300 again, yet its layer begins at 340, where the first one
    // ends. Position comes from the layers already there and the drag gives the width alone: 380 -
    // 300 = 80, so the right edge is 340 + 80 = 420.
    EXPECT_EQ(set.layers[0].xRight, 340.0f);
    EXPECT_EQ(set.layers[1].xLeft, 340.0f);
    EXPECT_EQ(set.layers[1].xRight, 420.0f);
    // The fill pattern is the number of the chosen recent material: rows 2 and 3 give patterns 3
    // and 4.
    EXPECT_EQ(set.layers[0].fillPattern, 3);
    EXPECT_EQ(set.layers[1].fillPattern, 4);
    EXPECT_EQ(set.layers[0].materialName, chosen[0]);
    EXPECT_EQ(set.layers[1].materialName, chosen[1]);
    EXPECT_GT(set.layers[1].conductivity, 0.0f);
    EXPECT_TRUE(s.doc.IsModified());
    EXPECT_TRUE(s.frame.isWindowModified());
    // Layers alone are not enough for a run; the boundary conditions have to be confirmed first.
    EXPECT_FALSE(s.enabled(kCommandTemperature));

    // The climate of a city.
    s.host.boundary = [](BoundaryForm& form) {
        const int city = CityOf(form, "南京");
        EXPECT_GE(city, 0);
        // Passing the index reports the selection to the form as a click in the list would;
        // returning true then lets the host confirm.
        form.OnItemchangedCityList(city);
        return true;
    };
    ASSERT_TRUE(s.frame.runCommand(kCommandBoundaryConditions));
    EXPECT_TRUE(s.doc.computeEnabled);
    EXPECT_TRUE(s.enabled(kCommandTemperature));
    // Confirmed conditions release the run but not the charts, which need a computed field.
    EXPECT_FALSE(s.enabled(kCommandIndoorSide));

    // The run, with its verdict; the profiles are drawn on the view's canvas.
    const QImage construction = s.view().canvas().copy();
    {
        ScopedMessageRecorder messages;
        ASSERT_TRUE(s.frame.runCommand(kCommandTemperature));
        // back() on an empty list is undefined, so this check must end the test before the verdict
        // is read.
        ASSERT_FALSE(messages.messages().empty());
        // The verdict is looked for in the last message, so a run may report other things before
        // it. It has to cite the clause of the design code and name the city.
        EXPECT_NE(messages.messages().back().find("建筑热工设计规范6.1.1条规定"), std::string::npos)
            << messages.messages().back();
        EXPECT_NE(messages.messages().back().find("南京"), std::string::npos);
    }
    EXPECT_EQ(s.doc.field().fieldComputed, 1);
    EXPECT_TRUE(Differs(s.view().canvas(), construction));
    EXPECT_FALSE(s.view().commandRunning());
    EXPECT_TRUE(s.enabled(kCommandIndoorSide));
    EXPECT_TRUE(s.enabled(kCommandOutdoorSide));
    EXPECT_TRUE(s.enabled(kCommandFourier));
    // A computed field is not enough for the approximation; it waits for the Fourier analysis
    // below.
    EXPECT_FALSE(s.enabled(kCommandApproximation));
    // Air-conditioned room with a sunny wall: only the outdoor wave varies.
    EXPECT_TRUE(s.enabled(kCommandEnvelopeAttenuation));
    // Both of these need a varying indoor air. WaveChartTest sets up the conditions under which
    // they become available.
    EXPECT_FALSE(s.enabled(kCommandInnerSurfaceAttenuation));
    EXPECT_FALSE(s.enabled(kCommandTwoWayWave));

    // Every chart draws on the canvas, which keeps it until the view is invalidated.
    for (std::string_view id :
         {kCommandIndoorSide, kCommandOutdoorSide, kCommandEnvelopeAttenuation, kCommandKAndD}) {
        ScopedMessageRecorder messages;
        // Invalidating and repainting removes the previous chart before the reference picture is
        // taken. repaint() paints at once, whereas update() would leave the work to the event loop
        // and the copy could still show the old chart.
        s.view().invalidate();
        s.viewport()->repaint();
        const QImage before = s.view().canvas().copy();
        ASSERT_TRUE(s.frame.runCommand(id)) << id;
        // This repaint comes without an invalidate: a chart that did not survive an ordinary paint
        // event would be gone here and the comparison would fail.
        s.viewport()->repaint();
        EXPECT_TRUE(Differs(s.view().canvas(), before)) << id;
    }

    // The Fourier analysis, its approximation and one harmonic.
    {
        ScopedMessageRecorder messages;
        ASSERT_TRUE(s.frame.runCommand(kCommandFourier));
        // The content is left open; it is enough that the analysis reports something.
        EXPECT_FALSE(messages.messages().empty());
    }
    EXPECT_TRUE(s.enabled(kCommandApproximation));
    EXPECT_TRUE(s.enabled(kCommandSingleHarmonic));
    // One answer serves both commands of the loop below, since each of them asks for a harmonic
    // order.
    s.host.harmonic = [](HarmonicForm& form) {
        form.ChangeControlText(form.controls.order, "3");
        return true;
    };
    for (std::string_view id : {kCommandApproximation, kCommandSingleHarmonic}) {
        ScopedMessageRecorder messages;
        s.view().invalidate();
        s.viewport()->repaint();
        const QImage before = s.view().canvas().copy();
        ASSERT_TRUE(s.frame.runCommand(id)) << id;
        EXPECT_TRUE(Differs(s.view().canvas(), before)) << id;
        EXPECT_FALSE(messages.messages().empty()) << id;
    }
    // The host counts a dialog before it looks for a scripted answer, so 2 means one dialog for
    // the approximation and one for the single harmonic.
    EXPECT_EQ(s.host.harmonicDialogs, 2);

    // The harmonic-method check sits in the analysis menu and reports in one message.
    {
        ScopedMessageRecorder messages;
        EXPECT_TRUE(s.enabled(kCommandHarmonicCheck));
        ASSERT_TRUE(s.frame.runCommand(kCommandHarmonicCheck));
        // Exactly one message is required, so a report split into several would fail here.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].find("谐波法"), std::string::npos) << messages.messages()[0];
        const QList<QAction*> menus = s.frame.menuBar()->actions();
        bool inAnalysisMenu = false;
        // A menu bar entry may have no submenu, hence the test of menu() before its actions are
        // read. contains() compares pointers, so the menu must hold the very action that the frame
        // returns for the command.
        for (QAction* m : menus)
            if (m->text() == QStringLiteral("计算分析(&A)") && m->menu())
                inAnalysisMenu = m->menu()->actions().contains(s.frame.action(kCommandHarmonicCheck));
        EXPECT_TRUE(inAnalysisMenu);
    }

    // Save, then reopen: the layers and the results come back, and every result command
    // waits for the boundary conditions again.
    const auto saved = std::make_unique<TempField>(s.doc.field());
    const QString path = s.path("wall.zld");
    ASSERT_TRUE(s.frame.saveTo(path));
    EXPECT_FALSE(s.doc.IsModified());
    // windowTitle() returns the text with its [*] placeholder, in whose place Qt shows the
    // modified mark, so the string is the same whether or not there are changes.
    EXPECT_EQ(s.frame.windowTitle(), QStringLiteral("wall.zld[*] - Zelvin"));
    // Saving the document also leaves a text file of the same base name beside it.
    EXPECT_TRUE(QFile::exists(s.path("wall.txt")));
    EXPECT_EQ(s.frame.recentFiles().value(0), QFileInfo(path).absoluteFilePath());

    // The layers are emptied and one history value is overwritten, so the comparisons below can
    // succeed only if openPath really restores the data.
    s.doc.field().layerSet = Rect{};
    s.doc.field().fieldHistory[10][1] = -1;
    ASSERT_TRUE(s.frame.openPath(path));
    const TempField& back = s.doc.field();
    ASSERT_EQ(back.layerSet.layerCount, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(SameLayer(back.layerSet.layers[i], saved->layerSet.layers[i])) << i;
    EXPECT_EQ(back.fieldHistory, saved->fieldHistory);
    EXPECT_EQ(back.seriesStats, saved->seriesStats);
    EXPECT_EQ(back.extremeTimes, saved->extremeTimes);
    EXPECT_EQ(back.solAirSeries, saved->solAirSeries);
    EXPECT_EQ(back.cityIndex, saved->cityIndex);
    // The stored values return but the computed flag does not: it was 1 after the run and is 0
    // here, so the result commands stay disabled although the history is filled.
    EXPECT_EQ(back.fieldComputed, 0);
    for (std::string_view id : resultCommands)
        EXPECT_FALSE(s.enabled(id)) << id;
    EXPECT_TRUE(s.enabled(kCommandBoundaryConditions));
    // Loading fills the document without counting as an edit.
    EXPECT_FALSE(s.doc.IsModified());
}

// The wave charts that need a varying indoor air: natural ventilation in a city (both waves
// vary), and a constant outdoor air without sun against a varying indoor air.
struct WaveCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    const char* city; // empty: no city
    bool naturalVentilation;
    const char* outdoorAmplitude; // typed, or null
    const char* indoorAmplitude;  // typed, or null
    // The chart command that must become enabled and change the canvas under these conditions.
    std::string_view drawn;
    // Both entries are looked up as commands, so a case has to fill both.
    std::string_view notEnabled[2];
};

class WaveChartTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveChartTest, IsEnabledAfterTheRunAndDrawsOnTheView) {
    const WaveCase& c = GetParam();
    UiSession s;
    // The layer is put straight into the document, 340 - 100 = 240 mm of recent material 3, so no
    // drag or dialog is involved.
    ASSERT_TRUE(s.addLayer(100, 340, "砖", 3));
    s.host.boundary = [&](BoundaryForm& form) {
        // Tests the first character: an empty name leaves the form without a chosen city.
        if (*c.city)
            form.OnItemchangedCityList(CityOf(form, c.city));
        if (c.naturalVentilation)
            form.ClickRadio(form.controls.naturalVentilation);
        // A null text leaves the value the form already has, which differs from typing "0".
        if (c.outdoorAmplitude)
            form.ChangeControlText(form.controls.outdoorAmplitude, c.outdoorAmplitude);
        if (c.indoorAmplitude)
            form.ChangeControlText(form.controls.indoorAmplitude, c.indoorAmplitude);
        return true;
    };
    ScopedMessageRecorder messages;
    ASSERT_TRUE(s.frame.runCommand(kCommandBoundaryConditions));
    ASSERT_TRUE(s.frame.runCommand(kCommandTemperature));
    ASSERT_EQ(s.doc.field().fieldComputed, 1);
    EXPECT_TRUE(s.enabled(c.drawn));
    for (std::string_view id : c.notEnabled)
        EXPECT_FALSE(s.enabled(id)) << id;
    // Clears the profiles drawn by the temperature run, so the difference found below comes from
    // the chart.
    s.view().invalidate();
    s.viewport()->repaint();
    const QImage before = s.view().canvas().copy();
    ASSERT_TRUE(s.frame.runCommand(c.drawn));
    EXPECT_TRUE(Differs(s.view().canvas(), before));
}

// With the session test above, which has an outdoor wave alone, the cases complete the
// combinations: both waves give the two-way chart, and an outdoor amplitude of 0 with an indoor
// one of 2 gives the inner surface attenuation. In each case the other two wave charts stay
// disabled.
INSTANTIATE_TEST_SUITE_P(Cases, WaveChartTest,
                         ::testing::Values(WaveCase{"NaturalVentilation",
                                                    "南京",
                                                    true,
                                                    nullptr,
                                                    nullptr,
                                                    kCommandTwoWayWave,
                                                    {kCommandEnvelopeAttenuation,
                                                     kCommandInnerSurfaceAttenuation}},
                                           WaveCase{"IndoorWaveOnly",
                                                    "",
                                                    false,
                                                    "0",
                                                    "2",
                                                    kCommandInnerSurfaceAttenuation,
                                                    {kCommandEnvelopeAttenuation, kCommandTwoWayWave}}),
                         [](const auto& info) { return std::string(info.param.name); });

// No answers are set on the host, so it passes each call on to the Qt dialogs. Their modal loops
// block runCommand, so WhenModalAppears has to be armed before the command or drag that opens the
// dialog. It polls every 20 ms and gives up after 5 seconds.
TEST(SessionTest, TheCommandsRunTheRealDialogs) {
    UiSession s;
    // Material dialog: cancelled, then confirmed.
    WhenModalAppears([](QWidget* dialog) { ButtonWithText(dialog, QStringLiteral("取消"))->click(); });
    // A cancelled dialog still counts as a command that ran: runCommand returns true, and the
    // cancellation shows in create mode staying off.
    ASSERT_TRUE(s.frame.runCommand(kCommandCreateLayer));
    EXPECT_EQ(s.host.materialDialogs, 1);
    EXPECT_FALSE(s.state.createMode);
    EXPECT_FALSE(s.checked(kCommandCreateLayer));
    WhenModalAppears([](QWidget* dialog) { ButtonWithText(dialog, QStringLiteral("确定"))->click(); });
    ASSERT_TRUE(s.frame.runCommand(kCommandCreateLayer));
    EXPECT_TRUE(s.state.createMode);
    EXPECT_TRUE(s.checked(kCommandCreateLayer));

    // A drag and the layer dialog's modify button.
    WhenModalAppears(
        [](QWidget* dialog) { ButtonWithText(dialog, QStringLiteral("修        改"))->click(); });
    // The layer dialog opens while the drag is being carried out, so drag() returns after the
    // button was clicked and the layer can be checked at once.
    s.drag(QPoint(300, 300), QPoint(540, 300));
    ASSERT_EQ(s.doc.field().layerSet.layerCount, 1);
    EXPECT_EQ(s.doc.field().layerSet.layers[0].edgeType[0], 3);

    // Boundary conditions: a city chosen in the list, then confirmed.
    WhenModalAppears([](QWidget* dialog) {
        // The city list is found by its content: whichever item view has a row with this text in
        // column 0 gets that row as its current one. Views without a model are skipped.
        for (QAbstractItemView* list : dialog->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* model = list->model();
            for (int r = 0; model && r < model->rowCount(); ++r)
                if (model->index(r, 0).data().toString() == QStringLiteral("南京"))
                    list->setCurrentIndex(model->index(r, 0));
        }
        ButtonWithText(dialog, QStringLiteral("确认"))->click();
    });
    ASSERT_TRUE(s.frame.runCommand(kCommandBoundaryConditions));
    EXPECT_TRUE(s.doc.computeEnabled);
    EXPECT_EQ(s.doc.cityName, "南京");
    EXPECT_TRUE(s.enabled(kCommandTemperature));
}

TEST(SessionTest, AFileThatDoesNotOpenIsReportedWithItsPathAndChangesNothing) {
    UiSession s;
    const QString path = s.path("broken.zld");
    {
        // The inner block closes the file, and so writes its buffer out, before openPath reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a construction");
    }
    // A successful open leaves this flag at 0, so setting it to 1 shows whether the failed one
    // touched the field.
    s.doc.field().fieldComputed = 1;
    ScopedMessageRecorder messages;
    EXPECT_FALSE(s.frame.openPath(path));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("broken.zld"), std::string::npos);
    EXPECT_EQ(s.doc.field().fieldComputed, 1);
    EXPECT_TRUE(s.doc.pathName().empty());
    EXPECT_EQ(s.frame.windowTitle(), QStringLiteral("无标题[*] - Zelvin"));
}

} // namespace
} // namespace zelvin
