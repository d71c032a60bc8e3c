// The layer table beside the view, the contiguous edits made through it and through the view,
// and undo and redo over a session.
#include "UiSession.h"

#include "document/DesignInputs.h"
#include "document/DocumentChange.h"
#include "document/LayerCorrection.h"
#include "document/LayerFactorUse.h"
#include "document/WinterCheck.h"
#include "document/WinterSettings.h"
#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "document/data/UserMaterials.h"
#include "document/forms/FormText.h"
#include "document/forms/LayerProperties.h"
#include "engine/SteadyIndices.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "platform/RecordingSurface.h"
#include "ui/LayerTableDock.h"
#include "ui/dialogs/DialogLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace zelvin {
namespace {

using testing::UiSession;
using T = LayerTableDock;

constexpr QRgb kBlack = 0xFF000000;

// A layer of `mm` millimetres after the last one, added through the document as a drag adds
// it (so the window hears of it).
void Append(UiSession& s, float mm, const char* nameUtf8, float lambda, int material) {
    const Rect& set = s.doc.field().layerSet;
    s.state.selectedRecentMaterial = material;
    NewLayer n = MakeNewLayer(set, static_cast<int>(mm), s.state);
    n.record.conductivity = lambda;
    n.record.density = 1800;
    n.record.specificHeat = 1.05f;
    n.record.storageCoefficient = 10.0f;
    n.record.materialName = nameUtf8;
    ASSERT_GE(s.doc.AppendLayer(n.record, n.flags), 0);
}

// 20 mm plaster, 240 mm brick, 20 mm render.
void ThreeLayers(UiSession& s) {
    Append(s, 20, "石灰砂浆", 0.81f, 1);
    Append(s, 240, "重砂浆粘土砖砌体", 0.81f, 2);
    Append(s, 20, "水泥砂浆", 0.93f, 3);
}

QString Cell(UiSession& s, int row, int column) {
    const QTableWidgetItem* item = s.frame.layerTable()->table()->item(row, column);
    return item ? item->text() : QString();
}

// The outline column of a layer edge at `mm` on the freshly painted canvas.
bool OutlineAt(UiSession& s, float mm) {
    s.view().invalidate();
    s.viewport()->repaint();
    return s.view().canvas().pixel(static_cast<int>(mm / 2.0f + 0.5f), 600) == kBlack;
}

TEST(LayerTableTest, TheTableAndTheViewFollowEveryEdit) {
    UiSession s;
    ThreeLayers(s);
    QTableWidget* table = s.frame.layerTable()->table();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(Cell(s, 0, T::kName), QStringLiteral("石灰砂浆"));
    EXPECT_EQ(Cell(s, 1, T::kThickness), QStringLiteral("240"));
    EXPECT_EQ(Cell(s, 1, T::kDivisions), QStringLiteral("48"));
    EXPECT_EQ(Cell(s, 1, T::kResistance), QStringLiteral("0.296"));
    // The stored S of 10 is more than 5 % off the S of 0.81, 1800 and 1.05 (10.564): not used.
    EXPECT_EQ(Cell(s, 1, T::kInertia), QStringLiteral("3.130"));
    const SteadyIndices before = ComputeSteadyIndices(s.doc.field(), MakeDesignSection(s.doc));
    EXPECT_TRUE(s.frame.layerTable()->totalsText().contains(QString::number(before.R0, 'f', 3)));
    EXPECT_TRUE(s.frame.layerTable()->totalsText().contains(QString::number(before.K, 'f', 3)));
    EXPECT_TRUE(OutlineAt(s, 380));

    // The current row is framed in the view.
    auto framedAt = [&](int x) {
        s.view().invalidate();
        s.viewport()->repaint();
        for (int y = 140; y < 660; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                if (s.view().canvas().pixel(x + dx, y) == qRgb(255, 128, 0))
                    return true;
        return false;
    };
    EXPECT_FALSE(framedAt(57));
    s.frame.layerTable()->selectSlot(1);
    EXPECT_TRUE(framedAt(57)) << "just outside the brick's inner edge";
    EXPECT_TRUE(framedAt(183)) << "and its outer edge";
    s.frame.layerTable()->selectSlot(0);
    EXPECT_FALSE(framedAt(183));

    // A thicker brick typed into the table: the render moves out, the view and the totals follow.
    ASSERT_TRUE(s.frame.layerTable()->editCell(1, T::kThickness, QStringLiteral("300")));
    const Rect& set = s.doc.field().layerSet;
    EXPECT_EQ(set.layers[1].xRight, 420);
    EXPECT_EQ(set.layers[2].xLeft, 420);
    EXPECT_EQ(set.layers[2].xRight, 440);
    EXPECT_EQ(Cell(s, 1, T::kThickness), QStringLiteral("300"));
    EXPECT_EQ(Cell(s, 1, T::kResistance), QStringLiteral("0.370"));
    EXPECT_FALSE(s.frame.layerTable()->totalsText().contains(QString::number(before.R0, 'f', 3)));
    EXPECT_TRUE(OutlineAt(s, 440));
    EXPECT_FALSE(OutlineAt(s, 380));
    EXPECT_TRUE(s.doc.IsModified());

    // Typing into the cell itself does the same; λ brings S along.
    table->item(0, T::kConductivity)->setText(QStringLiteral("0.7"));
    EXPECT_EQ(set.layers[0].conductivity, 0.7f);
    EXPECT_EQ(Cell(s, 0, T::kStorage), QString::number(set.layers[0].storageCoefficient, 'f', 2));
    EXPECT_NE(set.layers[0].storageCoefficient, 10.0f);

    // A change in the layer dialog, opened from the view, shows in the table.
    s.state.modifyMode = true;
    s.host.layer = [](LayerForm& form) {
        form.ChangeControlText(form.controls.thickness, "30");
        return int(LayerForm::kModify);
    };
    s.frame.layerTable()->selectSlot(2);
    QTest::mouseClick(s.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(55, 400));
    ASSERT_EQ(s.host.layerDialogs, 1);
    EXPECT_EQ(s.frame.layerTable()->currentSlot(), 0) << "the picked layer is the current row";
    EXPECT_EQ(Cell(s, 0, T::kThickness), QStringLiteral("30"));
    EXPECT_EQ(set.layers[1].xLeft, 130);
    EXPECT_EQ(set.layers[2].xRight, 450);
}

struct RefusedCell {
    int column;
    const char* text;
    std::string message;
};

// A figure inside the bounds but unusual for the material is taken, undoably, with a warning
// that names it; a usual one says nothing.
TEST(LayerTableTest, AnUnusualFigureIsTakenWithAWarning) {
    UiSession s;
    ThreeLayers(s); // the brick is 1800 kg/m³
    ScopedMessageRecorder messages;
    ASSERT_TRUE(s.frame.layerTable()->editCell(1, T::kConductivity, QStringLiteral("0.03")));
    EXPECT_FLOAT_EQ(s.doc.field().layerSet.layers[1].conductivity, 0.03f);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("导热系数 λ = 0.03 W/(m·K) 过低"), std::string::npos)
        << messages.messages()[0];
    EXPECT_TRUE(s.enabled(CMainFrame::kEditUndo));
    messages.clear();
    ASSERT_TRUE(s.frame.layerTable()->editCell(1, T::kConductivity, QStringLiteral("0.81")));
    EXPECT_TRUE(messages.messages().empty());
    ASSERT_TRUE(s.frame.layerTable()->editCell(1, T::kDensity, QStringLiteral("20000")));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("密度 ρ = 20000"), std::string::npos) << messages.messages()[0];
}

TEST(LayerTableTest, ACellRefusesWhatTheLayerDialogRefusesAndChangesNothing) {
    const RefusedCell cases[] = {
        {T::kDivisions, "0", IntRangeMessage(1, 1000)},
        {T::kDivisions, "1001", IntRangeMessage(1, 1000)},
        {T::kDivisions, "2.5", NotAnIntegerMessage()},
        {T::kThickness, "abc", NotANumberMessage()},
        {T::kThickness, "-20", "厚度必须是一个正数（mm）。"},
        {T::kConductivity, "0", "请输入一个正数。"},
        {T::kDensity, "x", NotANumberMessage()},
        {T::kSpecificHeat, "-1", "请输入一个正数。"},
    };
    for (const RefusedCell& c : cases) {
        UiSession s;
        ThreeLayers(s);
        s.doc.SetModifiedFlag(false);
        s.frame.undoStack()->clear();
        const Rect before = s.doc.field().layerSet;
        const QString shown = Cell(s, 1, c.column);
        ScopedMessageRecorder messages;
        EXPECT_FALSE(s.frame.layerTable()->editCell(1, c.column, QString::fromUtf8(c.text))) << c.text;
        ASSERT_EQ(messages.messages().size(), 1u) << c.text;
        EXPECT_EQ(messages.messages()[0], c.message) << c.text;
        EXPECT_TRUE(SameLayerSet(before, s.doc.field().layerSet)) << c.text;
        EXPECT_FALSE(s.doc.IsModified()) << c.text;
        EXPECT_EQ(Cell(s, 1, c.column), shown) << c.text;
        EXPECT_FALSE(s.enabled(CMainFrame::kEditUndo)) << c.text;
    }
    UiSession s;
    ThreeLayers(s);
    EXPECT_FALSE(s.frame.layerTable()->editCell(1, T::kStorage, QStringLiteral("3"))) << "S follows λ, ρ, c";
    EXPECT_FALSE(s.frame.layerTable()->editCell(1, T::kResistance, QStringLiteral("3")));
    EXPECT_FALSE(s.frame.layerTable()->editCell(1, T::kCorrectionFactor, QStringLiteral("1.2")))
        << "the factor is chosen with the material";
    EXPECT_FALSE(s.frame.layerTable()->editCell(1, T::kCorrectedConductivity, QStringLiteral("1")));
}

// The winter data beside the session's other files, and a user library that gives 水泥砂浆 a μ
// of its own (the shipped table says 0.210).
void WinterFiles(UiSession& s) {
    for (const char* name : {"cities-winter.csv", "materials-vapour.csv"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELVIN_BIN_DIR "/") + QLatin1String(name),
                                s.folder.filePath(QLatin1String(name))));
    std::ofstream(s.state.userLibraryPath, std::ios::binary)
        << FormatUserMaterials({{"水泥砂浆", 0.93f, 1800, 1.05f, 0, 0.3f}});
}

bool Grey(UiSession& s, int row, int column) {
    return s.frame.layerTable()->table()->item(row, column)->foreground().style() != Qt::NoBrush;
}

// μ of each layer as the condensation check gets it, 1e-4 g/(m·h·Pa).
std::vector<double> CheckedPermeabilities(UiSession& s) {
    WinterData data;
    std::string error;
    EXPECT_TRUE(LoadWinterData(s.state.dataDirectory, data, error, s.state.userLibraryPath)) << error;
    WinterSettings settings;
    settings.city = "哈尔滨";
    WinterCase c;
    EXPECT_TRUE(PrepareWinterCase(s.doc.field(), s.doc.companion(), settings, {}, data, c, error)) << error;
    std::vector<double> out;
    for (const WinterLayer& l : c.section.layers)
        out.push_back(l.vapourPermeability.value_or(0) * 1e4);
    return out;
}

TEST(LayerTableTest, TheVapourPermeabilityCellShowsTheLibrarysAndKeepsATypedOne) {
    UiSession s;
    WinterFiles(s);
    ThreeLayers(s);
    s.doc.SetModifiedFlag(false);
    s.frame.undoStack()->clear();
    EXPECT_TRUE(s.frame.layerTable()
                    ->table()
                    ->horizontalHeaderItem(T::kVapourPermeability)
                    ->text()
                    .contains(QStringLiteral("10⁻⁴ g/(m·h·Pa)")));
    // Shipped table, user library before it, both grey.
    EXPECT_EQ(Cell(s, 0, T::kVapourPermeability), QStringLiteral("0.443"));
    EXPECT_EQ(Cell(s, 1, T::kVapourPermeability), QStringLiteral("1.05"));
    EXPECT_EQ(Cell(s, 2, T::kVapourPermeability), QStringLiteral("0.3"));
    EXPECT_TRUE(Grey(s, 0, T::kVapourPermeability));
    EXPECT_TRUE(Grey(s, 2, T::kVapourPermeability));
    QTableWidget* table = s.frame.layerTable()->table();
    EXPECT_NE(table->item(0, T::kVapourPermeability)->toolTip(),
              table->item(2, T::kVapourPermeability)->toolTip());

    // Typed in the cell: into the companion entry of the layer and into the check, as one edit.
    ASSERT_TRUE(s.frame.layerTable()->editCell(1, T::kVapourPermeability, QStringLiteral(" 0.5 ")));
    EXPECT_EQ(StoredVapourPermeability(s.doc.companion(), 1), 0.5);
    EXPECT_EQ(Cell(s, 1, T::kVapourPermeability), QStringLiteral("0.5"));
    EXPECT_FALSE(Grey(s, 1, T::kVapourPermeability));
    EXPECT_TRUE(s.doc.IsModified());
    const std::vector<double> checked = CheckedPermeabilities(s);
    ASSERT_EQ(checked.size(), 3u);
    EXPECT_NEAR(checked[0], 0.443, 1e-9);
    EXPECT_NEAR(checked[1], 0.5, 1e-9) << "the typed value, not the table's 1.05";
    EXPECT_NEAR(checked[2], 0.3, 1e-6) << "the user library's, not the table's 0.210";

    // Undo takes it back, redo brings it again.
    ASSERT_TRUE(s.enabled(CMainFrame::kEditUndo));
    s.frame.undoStack()->undo();
    EXPECT_FALSE(StoredVapourPermeability(s.doc.companion(), 1));
    EXPECT_EQ(Cell(s, 1, T::kVapourPermeability), QStringLiteral("1.05"));
    EXPECT_TRUE(Grey(s, 1, T::kVapourPermeability));
    EXPECT_NEAR(CheckedPermeabilities(s)[1], 1.05, 1e-9);
    s.frame.undoStack()->redo();
    EXPECT_EQ(StoredVapourPermeability(s.doc.companion(), 1), 0.5);

    // An empty cell clears the typed value: the library's counts again.
    ASSERT_TRUE(s.frame.layerTable()->editCell(1, T::kVapourPermeability, QString()));
    EXPECT_FALSE(StoredVapourPermeability(s.doc.companion(), 1));
    EXPECT_EQ(Cell(s, 1, T::kVapourPermeability), QStringLiteral("1.05"));
    EXPECT_NEAR(CheckedPermeabilities(s)[1], 1.05, 1e-9);
    // Clearing a cell that holds only the library's value is no edit.
    const int steps = s.frame.undoStack()->count();
    EXPECT_FALSE(s.frame.layerTable()->editCell(0, T::kVapourPermeability, QString()));
    EXPECT_EQ(s.frame.undoStack()->count(), steps);
}

TEST(LayerTableTest, AVapourPermeabilityThatIsNotAPositiveNumberIsRefused) {
    const std::string message = "蒸汽渗透系数 μ 应为正数（单位 10⁻⁴ g/(m·h·Pa)），或留空使用材料库的数值。";
    for (const char* text : {"0", "-0.2", "abc", "0.5x", "inf", "nan", "1e400"}) {
        UiSession s;
        WinterFiles(s);
        ThreeLayers(s);
        StoreVapourPermeability(s.doc.companion(), 1, 0.7);
        s.frame.layerTable()->refresh();
        s.doc.SetModifiedFlag(false);
        s.frame.undoStack()->clear();
        const nlohmann::json before = s.doc.companion();
        ScopedMessageRecorder messages;
        EXPECT_FALSE(s.frame.layerTable()->editCell(1, T::kVapourPermeability, QString::fromUtf8(text)))
            << text;
        ASSERT_EQ(messages.messages().size(), 1u) << text;
        EXPECT_EQ(messages.messages()[0], message) << text;
        EXPECT_EQ(s.doc.companion(), before) << text;
        EXPECT_FALSE(s.doc.IsModified()) << text;
        EXPECT_EQ(Cell(s, 1, T::kVapourPermeability), QStringLiteral("0.7")) << text;
        EXPECT_FALSE(s.enabled(CMainFrame::kEditUndo)) << text;
    }
}

// The numbers of a text, in order: "R0 = 1.234 … K = 0.5" gives {"1.234", "0.5"}.
QStringList NumbersIn(const QString& text) {
    QStringList out;
    static const QRegularExpression number(QStringLiteral("-?\\d+\\.\\d+"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    return out;
}

// R0, K and D as the K and D listing prints them, through the command as the menu runs it.
QStringList ListedTotals(UiSession& s) {
    RecordingSurface listing;
    s.host.commandSurface = &listing;
    s.frame.action(kCommandKAndD)->trigger();
    s.host.commandSurface = nullptr;
    QString r0, k, d;
    for (const RecordingSurface::Call* c : listing.texts()) {
        const QString text = QString::fromStdString(c->text);
        if (text.contains(QStringLiteral("R0 =")))
            r0 = text;
        else if (text.contains(QStringLiteral("传热系数 K =")))
            k = text;
        else if (text.contains(QStringLiteral("热惰性 D =")))
            d = text;
    }
    return NumbersIn(r0 + QLatin1Char(' ') + k + QLatin1Char(' ') + d);
}

TEST(LayerTableTest, ATickedCorrectionShowsAAndLambdaCAndCountsInTheTotals) {
    UiSession s;
    ThreeLayers(s);
    // 60 mm XPS drawn from a recent material whose factor 1.10 is ticked.
    RecentMaterial& xps = s.state.recentMaterials[4];
    xps.name = "挤塑聚苯板XPS";
    xps.conductivity = 0.03f;
    xps.correctionFactor = 1.1f;
    xps.useCorrection = true;
    Append(s, 60, "挤塑聚苯板XPS", 0.03f, 4);
    ASSERT_TRUE(ReadLayerCorrection(s.doc.companion(), 3).applies());

    EXPECT_EQ(Cell(s, 3, T::kConductivity), QStringLiteral("0.03")) << "λ as entered";
    EXPECT_EQ(Cell(s, 3, T::kCorrectionFactor), QStringLiteral("1.10"));
    EXPECT_EQ(Cell(s, 3, T::kCorrectedConductivity), QStringLiteral("0.0330"));
    EXPECT_EQ(Cell(s, 3, T::kResistance), QStringLiteral("1.818")) << "0.06 / 0.033";
    EXPECT_EQ(Cell(s, 1, T::kCorrectionFactor), QString()) << "a layer without factor";
    EXPECT_EQ(Cell(s, 1, T::kCorrectedConductivity), QString());
    EXPECT_EQ(s.doc.field().layerSet.layers[3].conductivity, 0.03f) << "the layer keeps λ";
    // The factor says where it comes from.
    const QTableWidgetItem* factorItem = s.frame.layerTable()->table()->item(3, T::kCorrectionFactor);
    EXPECT_TRUE(factorItem->toolTip().contains(QStringLiteral("修正系数 a = 1.10")))
        << factorItem->toolTip().toStdString();
    EXPECT_TRUE(factorItem->toolTip().contains(QStringLiteral("。来源：")));
    // The layer dialog shows the same line under the material values.
    s.host.layer = nullptr; // the real dialog
    QString dialogNote;
    testing::WhenModalAppears([&](QWidget* dialog) {
        if (const auto* note = dialog->findChild<QLabel*>(QStringLiteral("factorNote")))
            dialogNote = note->text();
        testing::ButtonWithText(dialog, QStringLiteral("保持原样"))->click();
    });
    EditLayerProperties(s.doc, 3, s.host);
    EXPECT_EQ(dialogNote, factorItem->toolTip());

    const QStringList listed = ListedTotals(s);
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(NumbersIn(s.frame.layerTable()->totalsText()), listed);
    // The run computes with the same λc.
    {
        const SteadyIndices run = ComputeSteadyIndices(s.doc.field(), MakeDesignSection(s.doc));
        EXPECT_EQ(Cell(s, 3, T::kStorage), QString::number(run.layers[3].S, 'f', 2));
        EXPECT_EQ(listed[1], QString::number(run.K, 'f', 3));
    }

    // Unticked: λc is still shown, the calculation and the table go back to λ.
    ASSERT_TRUE(s.doc.Edit(ChangeKind::Section, "不用 λc", [&] {
        WriteLayerCorrection(s.doc.companion(), 3, {1.1f, false});
        return true;
    }));
    EXPECT_EQ(Cell(s, 3, T::kCorrectedConductivity), QStringLiteral("0.0330"));
    EXPECT_EQ(Cell(s, 3, T::kResistance), QStringLiteral("2.000"));
    const QStringList unticked = ListedTotals(s);
    EXPECT_NE(unticked, listed);
    EXPECT_EQ(NumbersIn(s.frame.layerTable()->totalsText()), unticked);

    // Undo brings the tick back, and the table with it.
    s.frame.undoStack()->undo();
    EXPECT_EQ(Cell(s, 3, T::kResistance), QStringLiteral("1.818"));
    EXPECT_EQ(NumbersIn(s.frame.layerTable()->totalsText()), listed);
}

TEST(LayerTableTest, InsertDeleteAndMoveKeepTheSectionContiguous) {
    UiSession s;
    ThreeLayers(s);
    LayerTableDock& dock = *s.frame.layerTable();
    const Rect& set = s.doc.field().layerSet;

    dock.selectSlot(0);
    EXPECT_FALSE(s.enabled(CMainFrame::kLayerUp));
    EXPECT_TRUE(s.enabled(CMainFrame::kLayerDown));

    // 插入层 before the brick: the material as it is chosen, then the layer dialog confirms it
    // with its own thickness.
    s.host.material = [](MaterialForm&) { return true; };
    dock.selectSlot(1);
    EXPECT_TRUE(s.enabled(CMainFrame::kLayerUp));
    s.host.layer = [](LayerForm& form) {
        EXPECT_EQ(form.leftCoordinate, 20) << "laid against the layer inside it";
        form.ChangeControlText(form.controls.thickness, "60");
        return int(LayerForm::kModify);
    };
    s.frame.action(CMainFrame::kLayerInsert)->trigger();
    ASSERT_EQ(set.layerCount, 4);
    EXPECT_EQ(set.layers[1].xLeft, 120);
    EXPECT_EQ(set.layers[1].xRight, 180);
    EXPECT_EQ(set.layers[2].xLeft, 180);
    EXPECT_EQ(set.layers[3].xRight, 440);
    EXPECT_EQ(s.frame.layerTable()->table()->rowCount(), 4);
    EXPECT_EQ(dock.currentSlot(), 1);

    // A dialog left with 保持原样 or 删除 inserts nothing.
    for (int answer : {int(LayerForm::kKeep), int(LayerForm::kDelete)}) {
        s.host.layer = [answer](LayerForm&) { return answer; };
        s.frame.action(CMainFrame::kLayerInsert)->trigger();
        EXPECT_EQ(set.layerCount, 4);
    }

    // 下移 twice takes the new layer to the outer side, 上移 once brings it back one place.
    s.frame.action(CMainFrame::kLayerDown)->trigger();
    s.frame.action(CMainFrame::kLayerDown)->trigger();
    EXPECT_EQ(dock.currentSlot(), 3);
    EXPECT_EQ(Cell(s, 3, T::kThickness), QStringLiteral("60"));
    EXPECT_FALSE(s.enabled(CMainFrame::kLayerDown));
    EXPECT_EQ(set.layers[2].xRight, 380);
    EXPECT_EQ(set.layers[3].xLeft, 380);
    EXPECT_EQ(set.layers[3].xRight, 440);
    s.frame.action(CMainFrame::kLayerUp)->trigger();
    EXPECT_EQ(dock.currentSlot(), 2);
    EXPECT_EQ(set.layers[2].xLeft, 360);

    // 删除层: the render moves in.
    s.frame.action(CMainFrame::kLayerDelete)->trigger();
    ASSERT_EQ(set.layerCount, 3);
    EXPECT_EQ(set.layers[2].xLeft, 360);
    EXPECT_EQ(set.layers[2].xRight, 380);
    EXPECT_EQ(Cell(s, 2, T::kName), QStringLiteral("水泥砂浆"));
    EXPECT_EQ(s.doc.field().GeometricCheck(), 1);
}

TEST(LayerTableTest, ADoubleClickOnTheNameChoosesTheMaterialInTheMaterialDialog) {
    UiSession s;
    ThreeLayers(s);
    s.host.material = [](MaterialForm& form) {
        form.ClickRadio(form.controls.radio[4]);
        form.ChangeControlText(form.controls.name[4], "岩棉板");
        form.ChangeControlText(form.controls.conductivity[4], "0.04");
        form.ChangeControlText(form.controls.density[4], "140");
        form.ChangeControlText(form.controls.specificHeat[4], "1.22");
        return true;
    };
    s.state.createMode = false;
    QTableWidget* table = s.frame.layerTable()->table();
    emit table->cellDoubleClicked(1, T::kName);
    EXPECT_EQ(s.host.materialDialogs, 1);
    const Layer& r = s.doc.field().layerSet.layers[1];
    EXPECT_EQ(r.materialName, "岩棉板");
    EXPECT_EQ(r.conductivity, 0.04f);
    EXPECT_EQ(r.fillPattern, 5);
    EXPECT_EQ(r.xRight, 360) << "the thickness stays";
    EXPECT_EQ(Cell(s, 1, T::kName), QStringLiteral("岩棉板"));
    EXPECT_FALSE(s.state.createMode) << "choosing a layer's material starts no drawing";
}

// The pick from the table offers the library with its correction factors, as the material
// command does: the factor follows the material chosen, and goes with the one replaced.
TEST(LayerTableTest, AMaterialChosenFromTheTableBringsItsLibraryFactor) {
    UiSession s;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ZELVIN_BIN_DIR "/MaterialFactors.txt"), s.path("MaterialFactors.txt")));
    ThreeLayers(s);
    auto pick = [&](const char* utf8) {
        s.host.material = [utf8](MaterialForm& form) {
            form.ClickRadio(form.controls.radio[3]);
            const auto& items = form.TreeItems();
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].parent >= 0 && items[i].text == utf8)
                    form.OnSelchangedMaterialTree(static_cast<int>(i));
            return true;
        };
        emit s.frame.layerTable()->table()->cellDoubleClicked(1, T::kName);
    };
    pick("挤塑聚苯板XPS");
    LayerCorrection c = ReadLayerCorrection(s.doc.companion(), 1);
    EXPECT_FLOAT_EQ(c.factor, 1.1f);
    EXPECT_TRUE(c.use);
    EXPECT_EQ(Cell(s, 1, T::kCorrectionFactor), QStringLiteral("1.10"));
    const DesignSection section = MakeDesignSection(s.doc);
    EXPECT_FLOAT_EQ(section.at(1).conductivity, 1.1f * s.doc.field().layerSet.layers[1].conductivity);

    pick("水泥砂浆");
    c = ReadLayerCorrection(s.doc.companion(), 1);
    EXPECT_FALSE(c.factor > 0) << "the replaced material's factor goes with it";
    EXPECT_EQ(Cell(s, 1, T::kCorrectionFactor), QString());
}

TEST(LayerTableTest, ADrawnLayerAndItsDialogAreOneStepToUndo) {
    UiSession s;
    ThreeLayers(s);
    s.frame.undoStack()->clear();
    s.state.createMode = true;
    s.host.layer = [](LayerForm& form) {
        form.ChangeControlText(form.controls.thickness, "80");
        return int(LayerForm::kModify);
    };
    s.drag(QPoint(300, 300), QPoint(400, 300));
    ASSERT_EQ(s.doc.field().layerSet.layerCount, 4);
    EXPECT_EQ(s.doc.field().layerSet.layers[3].xLeft, 380) << "laid against the last layer";
    EXPECT_EQ(s.doc.field().layerSet.layers[3].xRight, 460);
    EXPECT_EQ(s.frame.layerTable()->table()->rowCount(), 4);
    EXPECT_EQ(s.frame.undoStack()->count(), 1);
    s.frame.action(CMainFrame::kEditUndo)->trigger();
    EXPECT_EQ(s.doc.field().layerSet.layerCount, 3);
}

TEST(LayerTableTest, UndoAndRedoOverASession) {
    UiSession s;
    EXPECT_FALSE(s.enabled(CMainFrame::kEditUndo));
    EXPECT_FALSE(s.enabled(CMainFrame::kEditRedo));
    ThreeLayers(s);
    const Rect drawn = s.doc.field().layerSet;
    ASSERT_TRUE(s.frame.layerTable()->editCell(1, T::kThickness, QStringLiteral("370")));
    s.host.boundary = [](BoundaryForm& form) {
        form.OnItemchangedCityList(0);
        return true;
    };
    const DocumentSnapshot beforeBoundary = s.doc.Snapshot();
    ASSERT_TRUE(s.frame.runCommand(kCommandBoundaryConditions));
    ASSERT_TRUE(s.doc.computeEnabled);
    {
        ScopedMessageRecorder messages;
        ASSERT_TRUE(s.frame.runCommand(kCommandTemperature));
    }
    ASSERT_EQ(s.doc.field().fieldComputed, 1);
    EXPECT_TRUE(s.enabled(CMainFrame::kEditUndo));
    EXPECT_EQ(s.frame.undoStack()->count(), 5);

    // Ctrl+Z: the boundary as it was, the results cleared, the calculation disabled again.
    QTest::keyClick(&s.frame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.doc.field().fieldComputed, 0);
    EXPECT_FALSE(s.doc.computeEnabled);
    EXPECT_EQ(s.doc.field().cityIndex, beforeBoundary.cityIndex);
    EXPECT_EQ(s.doc.field().outdoorAirHourly, beforeBoundary.outdoorAirHourly);
    EXPECT_FALSE(s.enabled(kCommandTemperature));
    EXPECT_FALSE(s.enabled(kCommandIndoorSide));

    EXPECT_EQ(s.frame.action(CMainFrame::kEditUndo)->statusTip(),
              QStringLiteral("撤消最后一步操作：修改构造层"));
    EXPECT_EQ(s.frame.action(CMainFrame::kEditRedo)->statusTip(), QStringLiteral("重做撤消的操作：边界条件"));

    // 撤消 again: the brick is 240 mm once more, in the table and in the view.
    s.frame.action(CMainFrame::kEditUndo)->trigger();
    EXPECT_TRUE(SameLayerSet(drawn, s.doc.field().layerSet));
    EXPECT_EQ(Cell(s, 1, T::kThickness), QStringLiteral("240"));
    EXPECT_TRUE(OutlineAt(s, 380));
    EXPECT_TRUE(s.doc.IsModified());

    // Redo twice: the thicker brick, then the boundary with the results of the run made there.
    QTest::keyClick(&s.frame, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(s.doc.field().layerSet.layers[2].xRight, 510);
    EXPECT_EQ(Cell(s, 1, T::kThickness), QStringLiteral("370"));
    s.frame.action(CMainFrame::kEditRedo)->trigger();
    EXPECT_TRUE(s.doc.computeEnabled);
    EXPECT_EQ(s.doc.field().cityIndex, 0);
    EXPECT_EQ(s.doc.field().fieldComputed, 1);
    EXPECT_TRUE(s.enabled(kCommandIndoorSide));
    EXPECT_FALSE(s.enabled(CMainFrame::kEditRedo));

    // Back to the empty start, one step at a time; a new edit then drops what could be redone.
    while (s.frame.undoStack()->canUndo())
        s.frame.action(CMainFrame::kEditUndo)->trigger();
    EXPECT_EQ(s.doc.field().layerSet.layerCount, 0);
    EXPECT_EQ(s.frame.layerTable()->table()->rowCount(), 0);
    Append(s, 50, "岩棉板", 0.04f, 5);
    EXPECT_FALSE(s.enabled(CMainFrame::kEditRedo));

    // New and open start with nothing to undo.
    s.doc.SetModifiedFlag(false);
    ASSERT_TRUE(s.frame.newDocument());
    EXPECT_FALSE(s.enabled(CMainFrame::kEditUndo));
    EXPECT_EQ(s.frame.layerTable()->table()->rowCount(), 0);
}

// The layer dialog opened from the view keeps the section contiguous: a left edge moved off
// the layer inside is refused with a message (the dialog stays open), the right edge moves
// the layers outside along.
TEST(LayerTableTest, TheLayerDialogKeepsTheSectionContiguous) {
    struct Case {
        const char* left;  // typed into 左边坐标 of the brick (20 .. 260)
        const char* right; // then into 右边坐标, or nullptr
        bool refused;
    };
    const Case cases[] = {
        {"80", nullptr, true}, // a 60 mm gap after the plaster
        {"10", nullptr, true}, // an overlap with the plaster
        {"20", "300", false},  // the same left edge, a thicker brick: the render moves out
    };
    for (const Case& c : cases) {
        UiSession s;
        ThreeLayers(s);
        s.host.layer = nullptr; // the real dialog
        ScopedMessageRecorder messages;
        bool stayedOpen = false;
        testing::WhenModalAppears([&](QWidget* dialog) {
            const LayerForm named; // its controls are those of the dialog's form
            auto type = [&](FormControl LayerForm::Controls::*control, const char* text) {
                auto* box = dialog->findChild<QLineEdit*>(ControlObjectName(named.controls.*control));
                ASSERT_NE(box, nullptr);
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, QString::fromUtf8(text));
            };
            type(&LayerForm::Controls::leftCoordinate, c.left);
            if (c.right)
                type(&LayerForm::Controls::rightCoordinate, c.right);
            dialog->findChild<QPushButton*>(QStringLiteral("id%1").arg(int(LayerForm::kModify)))->click();
            stayedOpen = dialog->isVisible();
            if (stayedOpen)
                testing::ButtonWithText(dialog, QStringLiteral("保持原样"))->click();
        });
        const Rect before = s.doc.field().layerSet;
        s.view().rightButtonDown(QPoint(240 / 2 + 50, 300)); // inside the brick
        const Rect& set = s.doc.field().layerSet;
        EXPECT_EQ(stayedOpen, c.refused) << c.left;
        if (c.refused) {
            EXPECT_TRUE(SameLayerSet(before, set)) << c.left;
            ASSERT_FALSE(messages.messages().empty());
            EXPECT_NE(messages.messages().back().find("左边坐标应为 20"), std::string::npos);
        } else {
            EXPECT_EQ(set.layers[1].xRight, 400.0f);
            EXPECT_EQ(set.layers[2].xLeft, 400.0f) << "the render moved along";
            EXPECT_EQ(Cell(s, 1, T::kThickness), QStringLiteral("280"));
        }
        for (int i = 1; i < set.layerCount; ++i)
            EXPECT_EQ(set.layers[i].xLeft, set.layers[i - 1].xRight) << c.left;
    }
}

// In a narrow dock the names keep their width (the table scrolls sideways) and every name
// carries its whole text as a tooltip.
TEST(LayerTableTest, NamesKeepTheirRoomInANarrowTable) {
    UiSession s;
    Append(s, 20, "石灰砂浆", 0.81f, 1);
    Append(s, 80, "挤塑聚苯乙烯泡沫塑料板（带表皮）", 0.03f, 2);
    s.frame.resizeDocks({s.frame.layerTable()}, {360}, Qt::Horizontal);
    QCoreApplication::processEvents();
    QTableWidget* table = s.frame.layerTable()->table();
    ASSERT_LT(table->viewport()->width(), 500);
    const QString longest = Cell(s, 1, T::kName);
    EXPECT_GE(table->columnWidth(T::kName), table->fontMetrics().horizontalAdvance(longest));
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0) << "the figures scroll into view";
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(table->item(row, T::kName)->toolTip(), Cell(s, row, T::kName));
    // The μ header no longer outgrows the names.
    EXPECT_LT(table->columnWidth(T::kVapourPermeability), table->columnWidth(T::kName));
}

// The grid divisions against the run's limit of 200, shown before a run; red when over, and
// the run's own message stays as it is.
TEST(LayerTableTest, TheGridTotalIsShownAgainstItsLimit) {
    UiSession s;
    ThreeLayers(s); // 4 + 48 + 4 divisions
    LayerTableDock& dock = *s.frame.layerTable();
    EXPECT_EQ(dock.gridTotalText(), QStringLiteral("网格数合计 56 / 200"));
    EXPECT_FALSE(dock.gridOverLimit());
    ASSERT_TRUE(dock.editCell(1, T::kDivisions, QStringLiteral("242")));
    EXPECT_EQ(dock.gridTotalText(), QStringLiteral("网格数合计 250 / 200"));
    EXPECT_TRUE(dock.gridOverLimit());
    ASSERT_TRUE(dock.editCell(1, T::kDivisions, QStringLiteral("192")));
    EXPECT_EQ(dock.gridTotalText(), QStringLiteral("网格数合计 200 / 200"));
    EXPECT_FALSE(dock.gridOverLimit()) << "200 is allowed";
}

// Undo and redo back to the saved contents: the title loses its "*" and the results of the
// run made there come back; an undone project edit keeps the results it never touched.
TEST(LayerTableTest, UndoKeepsTheSavedStateAndTheResultsThatStillHold) {
    UiSession s;
    ThreeLayers(s);
    s.host.boundary = [](BoundaryForm& form) {
        form.OnItemchangedCityList(0);
        return true;
    };
    ASSERT_TRUE(s.frame.runCommand(kCommandBoundaryConditions));
    ASSERT_TRUE(s.frame.layerTable()->editCell(1, T::kThickness, QStringLiteral("370")));
    {
        ScopedMessageRecorder messages;
        ASSERT_TRUE(s.frame.runCommand(kCommandTemperature));
    }
    ASSERT_EQ(s.doc.field().fieldComputed, 1);
    const RunResult run = s.doc.lastRun;
    ASSERT_TRUE(s.frame.saveTo(s.path("wall.zld")));
    EXPECT_FALSE(s.frame.isWindowModified());

    QTest::keyClick(&s.frame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(s.frame.isWindowModified());
    EXPECT_EQ(s.doc.field().fieldComputed, 0) << "the thinner brick has no results";
    EXPECT_FALSE(s.enabled(kCommandIndoorSide));
    QTest::keyClick(&s.frame, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(s.frame.isWindowModified()) << s.frame.windowTitle().toStdString();
    EXPECT_EQ(s.doc.field().fieldComputed, 1) << "back where it was computed";
    EXPECT_TRUE(s.enabled(kCommandIndoorSide));
    EXPECT_EQ(s.doc.lastRun.dailyHeat, run.dailyHeat);

    // A project edit after the run, undone: the results stay.
    ASSERT_TRUE(s.doc.Edit(ChangeKind::Project, "工程信息", [&] {
        s.doc.companion()["project"]["name"] = "办公楼";
        return true;
    }));
    EXPECT_EQ(s.doc.field().fieldComputed, 1);
    s.frame.action(CMainFrame::kEditUndo)->trigger();
    EXPECT_EQ(s.doc.field().fieldComputed, 1);
    EXPECT_TRUE(s.enabled(kCommandIndoorSide));
    EXPECT_FALSE(s.frame.isWindowModified());
}

// A material name longer than the layer record keeps: the cut is announced, the table and the
// companion file keep the whole name, and the user library takes it whole.
TEST(LayerTableTest, ALongMaterialNameIsCutWithAMessageAndKeptWhole) {
    UiSession s;
    ThreeLayers(s);
    const std::string longName = "挤塑聚苯乙烯泡沫塑料板（带表皮，燃烧性能B1级，导热系数按产品标准）";
    ASSERT_GT(Utf8ToGbk(longName).size(), 60u);
    ScopedMessageRecorder messages;
    bool added = false;
    s.host.material = [&](MaterialForm& form) {
        form.ClickRadio(form.controls.radio[4]);
        form.ChangeControlText(form.controls.name[4], longName);
        form.ChangeControlText(form.controls.conductivity[4], "0.03");
        form.ChangeControlText(form.controls.density[4], "35");
        form.ChangeControlText(form.controls.specificHeat[4], "1.38");
        added = form.AddChosenRowToUserLibrary();
        return true;
    };
    emit s.frame.layerTable()->table()->cellDoubleClicked(1, T::kName);
    const Layer& r = s.doc.field().layerSet.layers[1];
    const std::string& kept = r.materialName;
    EXPECT_EQ(Utf8ToGbk(kept).size(), 30u) << "the record keeps the first 15 characters";
    EXPECT_EQ(longName.compare(0, kept.size(), kept), 0);
    bool told = false;
    for (const std::string& m : messages.messages())
        told = told ||
               (m.find("只保留前 15 个汉字") != std::string::npos && m.find(longName) != std::string::npos);
    EXPECT_TRUE(told);
    EXPECT_EQ(Cell(s, 1, T::kName).toStdString(), longName);
    EXPECT_EQ(s.frame.layerTable()->table()->item(1, T::kName)->toolTip().toStdString(), longName);
    EXPECT_EQ(s.doc.companion()["layers"][1]["materialName"], longName);
    // Saved and opened again, the whole name is still there.
    ASSERT_TRUE(s.frame.saveTo(s.path("long.zld")));
    ASSERT_TRUE(s.frame.openPath(s.path("long.zld")));
    EXPECT_EQ(Cell(s, 1, T::kName).toStdString(), longName);
    // The user library holds the whole name.
    EXPECT_TRUE(added);
    std::vector<UserMaterial> library;
    ASSERT_TRUE(LoadUserMaterials(s.state.userLibraryPath, library).ok());
    ASSERT_FALSE(library.empty());
    EXPECT_EQ(library.back().name, longName);
    // Choosing another material drops the old whole name.
    s.host.material = [](MaterialForm& form) {
        form.ClickRadio(form.controls.radio[3]);
        form.ChangeControlText(form.controls.name[3], "岩棉板");
        form.ChangeControlText(form.controls.conductivity[3], "0.04");
        return true;
    };
    emit s.frame.layerTable()->table()->cellDoubleClicked(1, T::kName);
    EXPECT_EQ(Cell(s, 1, T::kName), QStringLiteral("岩棉板"));
}

// 插入层 asks for the material first: cancelled, or a row without a name or λ, inserts nothing;
// a chosen material gives a named layer with its values, also in an empty document.
TEST(LayerTableTest, InsertingAsksForTheMaterial) {
    UiSession s;
    ScopedMessageRecorder messages;
    int layerDialogs = 0;
    s.host.layer = [&](LayerForm&) {
        ++layerDialogs;
        return int(LayerForm::kModify);
    };
    s.host.material = [](MaterialForm&) { return false; };
    s.frame.action(CMainFrame::kLayerInsert)->trigger();
    EXPECT_EQ(s.host.materialDialogs, 1);
    EXPECT_EQ(s.doc.field().layerSet.layerCount, 0);
    EXPECT_EQ(layerDialogs, 0);

    s.host.material = [](MaterialForm& form) {
        form.ClickRadio(form.controls.radio[5]);
        form.ChangeControlText(form.controls.name[5], "");
        form.ChangeControlText(form.controls.conductivity[5], "0");
        return true;
    };
    s.frame.action(CMainFrame::kLayerInsert)->trigger();
    EXPECT_EQ(s.doc.field().layerSet.layerCount, 0) << "no unnamed layer with λ = 0";
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_NE(messages.messages().back().find("没有插入构造层"), std::string::npos);

    s.host.material = [](MaterialForm& form) {
        form.ClickRadio(form.controls.radio[4]);
        form.ChangeControlText(form.controls.name[4], "岩棉板");
        form.ChangeControlText(form.controls.conductivity[4], "0.04");
        form.ChangeControlText(form.controls.density[4], "140");
        form.ChangeControlText(form.controls.specificHeat[4], "1.22");
        return true;
    };
    s.frame.action(CMainFrame::kLayerInsert)->trigger();
    ASSERT_EQ(s.doc.field().layerSet.layerCount, 1);
    EXPECT_EQ(Cell(s, 0, T::kName), QStringLiteral("岩棉板"));
    EXPECT_EQ(s.doc.field().layerSet.layers[0].conductivity, 0.04f);
    EXPECT_FALSE(s.frame.layerTable()->totalsText().contains(QStringLiteral("K = 0.000")));
}

// The keyboard in the table: Delete removes the current layer, Insert inserts one, Tab leaves.
TEST(LayerTableTest, InsertDeleteAndTabInTheTable) {
    UiSession s;
    ThreeLayers(s);
    QTableWidget* table = s.frame.layerTable()->table();
    s.frame.activateWindow();
    table->setFocus();
    s.frame.layerTable()->selectSlot(2);
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(s.doc.field().layerSet.layerCount, 2);
    s.host.material = [](MaterialForm&) { return true; };
    s.host.layer = [](LayerForm&) { return int(LayerForm::kModify); };
    QTest::keyClick(table, Qt::Key_Insert);
    EXPECT_EQ(s.host.materialDialogs, 1);
    EXPECT_EQ(s.doc.field().layerSet.layerCount, 3);
    EXPECT_FALSE(table->tabKeyNavigation());
}

// The table's context menu sets a layer's insulation role and its factor's use, as
// `edit --insulation` and `edit --use` do: kept in the companion, one undo step each, and the
// automatic choice says what it comes to.
TEST(LayerTableTest, TheContextMenuSetsTheInsulationRoleAndTheFactorUseUndoably) {
    UiSession s;
    ThreeLayers(s);
    LayerTableDock& dock = *s.frame.layerTable();
    dock.selectSlot(1); // the brick: by its material not insulation
    EXPECT_TRUE(dock.insulationRoleAction("")->isChecked());
    EXPECT_TRUE(dock.insulationRoleAction("")->text().contains(QStringLiteral("非保温层")));
    EXPECT_TRUE(dock.factorUseAction("")->isChecked());
    EXPECT_TRUE(dock.factorUseAction("")->text().contains(QStringLiteral("（现为：")));
    int menus = 0; // both settings are in the table's context menu
    for (QAction* a : dock.table()->actions())
        menus += a->menu() && (a->menu()->actions().contains(dock.insulationRoleAction("yes")) ||
                               a->menu()->actions().contains(dock.factorUseAction("external")));
    EXPECT_EQ(menus, 2);

    const struct {
        bool role; // the role menu, else the use menu
        const char* key;
    } cases[] = {{true, "yes"}, {true, "no"}, {false, "external"}, {false, "internal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const nlohmann::json before = s.doc.companion();
        QAction* a = c.role ? dock.insulationRoleAction(c.key) : dock.factorUseAction(c.key);
        ASSERT_NE(a, nullptr);
        a->trigger();
        if (c.role) {
            EXPECT_EQ(StoredInsulationRole(s.doc.companion(), 1), std::string_view(c.key) == "yes");
        } else {
            EXPECT_EQ(StoredFactorUse(s.doc.companion(), 1),
                      std::string_view(c.key) == "external" ? FactorUse::External : FactorUse::Internal);
        }
        EXPECT_TRUE(a->isChecked());
        EXPECT_TRUE(s.doc.IsModified());
        // One step back restores the companion and the automatic choice.
        s.frame.undoStack()->undo();
        EXPECT_EQ(s.doc.companion(), before);
        EXPECT_TRUE((c.role ? dock.insulationRoleAction("") : dock.factorUseAction(""))->isChecked());
    }
    // Choosing again what is set changes nothing and adds no step.
    const int steps = s.frame.undoStack()->count();
    dock.insulationRoleAction("")->trigger();
    EXPECT_EQ(s.frame.undoStack()->count(), steps);
}

} // namespace
} // namespace zelvin
