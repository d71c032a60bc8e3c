// The project dock: a building's constructions listed with their marks, edited with undo, one
// opened in the window; and the thickness search on a layer, applied as one undoable edit.
#include "UiSession.h"

#include "document/io/ProjectFile.h"
#include "platform/Messages.h"
#include "ui/LayerTableDock.h"
#include "ui/ProjectDock.h"
#include "ui/dialogs/ConstructionPropertiesDialog.h"
#include "ui/dialogs/ProjectPropertiesDialog.h"
#include "ui/dialogs/SizeDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace zelvin::testing {
namespace {

// A session whose data folder also holds what the envelope checks read.
struct ProjectSessionUi : UiSession {
    // QFile::copy returns false rather than throwing and never overwrites an existing file. The
    // results are dropped here, so a file that did not arrive shows up only later, when a test
    // step needs it.
    ProjectSessionUi() {
        for (const char* name :
             {"MaterialFactors.txt", "cities-winter.csv", "materials-vapour.csv", "energy-limits-gb55015.csv",
              "energy-limits-gb50189.csv", "city-climate.csv"})
            QFile::copy(QStringLiteral(ZELVIN_BIN_DIR "/") + QLatin1String(name), path(name));
        // Section documents come from the source tree and the tables above from the build folder.
        // The macros must expand to string literals, because each is joined to its path by literal
        // concatenation.
        for (const char* name : {"brick-wall.zld", "insulated-roof.zld"})
            QFile::copy(QStringLiteral(ZELVIN_SOURCE_DIR "/data/samples/") + QLatin1String(name), path(name));
        QFile::copy(QStringLiteral(ZELVIN_TEST_DIR "/document/fixtures/aerated-wall.zld"),
                    path("aerated-wall.zld"));
    }
    ProjectDock& dock() { return *frame.projectDock(); }
    // QTableWidget::item gives null for a cell that was never filled, so ask only for rows and
    // columns the dock has populated.
    QString cell(int row, int column) { return dock().table()->item(row, column)->text(); }

    // The order of the additions fixes the rows the tests select by number: wall 0, roof 1,
    // partition 2. A failed ASSERT leaves only this helper, not the calling test, which then runs
    // on with an incomplete project.
    void makeProject() {
        Project p;
        p.name = "某住宅楼";
        p.city = "北京";
        p.storeys = 6;
        ASSERT_TRUE(dock().createProject(path("house.zelvin-project"), p));
        ASSERT_TRUE(
            dock().addConstruction(path("brick-wall.zld"), QStringLiteral("外墙"), ConstructionKind::Wall));
        ASSERT_TRUE(dock().addConstruction(path("insulated-roof.zld"), QStringLiteral("屋面"),
                                           ConstructionKind::Roof));
        ASSERT_TRUE(dock().addConstruction(path("aerated-wall.zld"), QStringLiteral("楼梯间隔墙"),
                                           ConstructionKind::WallUnheated));
    }
    // Reads the names back from the project file instead of the dock, so a comparison proves that
    // an edit reached the disk. EXPECT is used because ASSERT cannot return from a function with a
    // result.
    std::vector<std::string> names() {
        Project p;
        EXPECT_TRUE(ProjectFile::Read(path("house.zelvin-project").toStdString(), p));
        std::vector<std::string> out;
        for (const ProjectConstruction& c : p.constructions)
            out.push_back(c.name);
        return out;
    }
};

TEST(ProjectDockTest, ListsTheConstructionsWithTheirFiguresAndMarks) {
    ProjectSessionUi s;
    s.makeProject();
    // isVisibleTo asks whether the dock would show if the frame did, so the check holds even when
    // the window is never put on screen.
    EXPECT_TRUE(s.dock().isVisibleTo(&s.frame));
    QTableWidget* t = s.dock().table();
    ASSERT_EQ(t->rowCount(), 3);
    EXPECT_EQ(s.cell(0, ProjectDock::kName), QStringLiteral("外墙"));
    EXPECT_EQ(s.cell(0, ProjectDock::kOrientations), QStringLiteral("东南西北"));
    EXPECT_EQ(s.cell(1, ProjectDock::kOrientations), QStringLiteral("屋面"));
    const std::vector<ConstructionResult>& results = s.dock().session().results();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(s.cell(0, ProjectDock::kK), QString::number(results[0].K, 'f', 3));
    // The column is kSummer plus the value of the CheckKind, so the mark columns must stay
    // adjacent and in the order of that enum.
    for (int row = 0; row < 3; ++row)
        for (CheckKind k : {CheckKind::Summer, CheckKind::Winter, CheckKind::Condensation, CheckKind::Energy})
            EXPECT_EQ(s.cell(row, ProjectDock::kSummer + static_cast<int>(k)),
                      QString::fromStdString(CheckMark(results[static_cast<std::size_t>(row)], k)));
    // A partition towards an unheated stair has no summer or condensation check.
    EXPECT_EQ(s.cell(2, ProjectDock::kSummer), QStringLiteral("—"));
    EXPECT_EQ(s.cell(2, ProjectDock::kCondensation), QStringLiteral("—"));
}

TEST(ProjectDockTest, AConstructionWithBridgesShowsItsMeanK) {
    ProjectSessionUi s;
    s.makeProject();
    EXPECT_EQ(s.cell(0, ProjectDock::kKm), QStringLiteral("—"));
    // This is a copy. The edit is made on it and handed back whole, and setCurrentConstruction
    // applies it to the selected row, hence the selectRow before it.
    ProjectConstruction wall = s.dock().session().project().constructions[0];
    ProjectBridge column;
    column.name = "柱";
    column.templateKey = "column";
    column.lengthPerArea = 0.5;
    wall.bridges = {column};
    s.dock().selectRow(0);
    ASSERT_TRUE(s.dock().setCurrentConstruction(wall));
    // The result is fetched after the edit, since the bridge changes what was calculated. Km is
    // optional: it must be present before it is dereferenced below, and the first bridge's error
    // is printed when it is not.
    const ConstructionResult& r = s.dock().session().results()[0];
    ASSERT_TRUE(r.Km) << (r.bridges.empty() ? "" : r.bridges[0].error);
    EXPECT_EQ(s.cell(0, ProjectDock::kKm), QString::number(*r.Km, 'f', 3));
    EXPECT_TRUE(
        s.dock().table()->item(0, ProjectDock::kKm)->toolTip().startsWith(QStringLiteral("柱（模板")));
    // One undo takes the bridge away again and the mean K returns to a dash, so the figures follow
    // the undo stack as well as direct edits.
    s.dock().undoStack()->undo();
    EXPECT_EQ(s.cell(0, ProjectDock::kKm), QStringLiteral("—"));
}

TEST(ProjectDockTest, TheConstructionDialogListsBridgesAndRefusesWhatCannotBeRead) {
    ProjectSessionUi s;
    s.makeProject();
    const ProjectConstruction wall = s.dock().session().project().constructions[0];
    ConstructionPropertiesDialog dialog(wall, nullptr, s.path("house.zelvin-project"));
    QTableWidget* table = dialog.bridgeTable();
    // The template is picked by its stored key, not its label. findData returns -1 for an unknown
    // key, which would leave the box with no selection.
    dialog.templateChoice()->setCurrentIndex(
        dialog.templateChoice()->findData(QStringLiteral("slab-wrapped")));
    dialog.addTemplateBridge();
    // Columns of the bridge table as used here: 0 the name, 2 the parameters as key=value, 3 the
    // length, 4 the choice between a length per square metre and a whole length.
    table->item(0, 2)->setText(QStringLiteral("wrapThickness=30"));
    table->item(0, 3)->setText(QStringLiteral("0.35"));
    dialog.addBridgeFile(s.path("reveal.zelvin-bridge.json"));
    ASSERT_EQ(table->rowCount(), 2);
    table->item(1, 3)->setText(QStringLiteral("40"));
    // The cast is unchecked, so column 4 must hold a QComboBox. With index 1 the 40 is read into
    // length rather than lengthPerArea; over the area of 160 typed below, it comes to 0.25 per
    // square metre.
    static_cast<QComboBox*>(table->cellWidget(1, 4))->setCurrentIndex(1); // a whole length
    ProjectConstruction read;
    QString why;
    EXPECT_FALSE(dialog.readConstruction(read, why)) << "a whole length needs the area";
    EXPECT_TRUE(why.contains(QStringLiteral("构造须有面积"))) << why.toStdString();
    dialog.areaField()->setText(QStringLiteral("160"));
    ASSERT_TRUE(dialog.readConstruction(read, why)) << why.toStdString();
    ASSERT_EQ(read.bridges.size(), 2u);
    EXPECT_EQ(read.bridges[0].templateKey, "slab-wrapped");
    EXPECT_EQ(read.bridges[0].parameters,
              (std::vector<std::pair<std::string, double>>{{"wrapThickness", 30}}));
    EXPECT_EQ(read.bridges[0].lengthPerArea, 0.35);
    EXPECT_EQ(read.bridges[1].file, "reveal.zelvin-bridge.json") << "kept relative to the project";
    EXPECT_EQ(read.bridges[1].length, 40);
    EXPECT_EQ(read.area, 160);

    // Each fault of the first bridge in turn, said with the bridge's number.
    const struct {
        // The cases are a parameter without an equals sign, a key this template does not know, a
        // negative length, and a name of one space, which counts as empty.
        int column;
        const char* text;
        const char* says;
    } faults[] = {{2, "wrapThickness", "键=值"},
                  {2, "depth=3", "不认识"},
                  {3, "-1", "每平方米的长度"},
                  {0, " ", "名称不能为空"}};
    for (const auto& f : faults) {
        // The good text is kept and put back after each case, so every pass has exactly one fault.
        // Row 0 is bridge 1 in the message, which counts from one.
        const QString kept = table->item(0, f.column)->text();
        table->item(0, f.column)->setText(QString::fromUtf8(f.text));
        EXPECT_FALSE(dialog.readConstruction(read, why)) << f.text;
        EXPECT_TRUE(why.startsWith(QStringLiteral("第 1 个热桥：")) &&
                    why.contains(QString::fromUtf8(f.says)))
            << why.toStdString();
        table->item(0, f.column)->setText(kept);
    }
    // The bridge cells are all valid again by now, so the refusal can only come from an area that
    // is not a number.
    dialog.areaField()->setText(QStringLiteral("large"));
    EXPECT_FALSE(dialog.readConstruction(read, why));
    EXPECT_TRUE(why.contains(QStringLiteral("面积")));
}

TEST(ProjectDockTest, EditsOfTheListAreWrittenAndUndone) {
    ProjectSessionUi s;
    s.makeProject();
    QUndoStack* undo = s.dock().undoStack();
    s.dock().selectRow(0);
    ASSERT_TRUE(s.dock().renameCurrent(QStringLiteral("南外墙")));
    EXPECT_EQ(s.names(), (std::vector<std::string>{"南外墙", "屋面", "楼梯间隔墙"}));
    // Row 0 asks for the name that row 1 already holds.
    EXPECT_FALSE(s.dock().renameCurrent(QStringLiteral("屋面"))) << "names stay unique";
    s.dock().selectRow(0);
    // The argument is an offset: 1 moves the selected construction one row down, from 0 to 1. The
    // row is selected afresh before each edit, so the test does not depend on where the selection
    // ends up.
    ASSERT_TRUE(s.dock().moveCurrent(1));
    EXPECT_EQ(s.names(), (std::vector<std::string>{"屋面", "南外墙", "楼梯间隔墙"}));
    s.dock().selectRow(1);
    // The copy goes in directly after its source, at row 2 and not at the end, and gets a section
    // file of its own. That pushes the partition to row 3, the row removed next.
    ASSERT_TRUE(s.dock().duplicateCurrent(QStringLiteral("北外墙"), s.path("north-wall.zld")));
    EXPECT_TRUE(QFile::exists(s.path("north-wall.zld")));
    EXPECT_EQ(s.names(), (std::vector<std::string>{"屋面", "南外墙", "北外墙", "楼梯间隔墙"}));
    s.dock().selectRow(3);
    ASSERT_TRUE(s.dock().removeCurrent());
    EXPECT_EQ(s.names(), (std::vector<std::string>{"屋面", "南外墙", "北外墙"}));
    EXPECT_TRUE(QFile::exists(s.path("aerated-wall.zld"))) << "removing a construction keeps its file";

    s.dock().selectRow(0);
    ASSERT_TRUE(s.dock().setCurrentLimit(TypedLimit{9.0, "地方标准"}));
    EXPECT_EQ(s.cell(0, ProjectDock::kEnergy), QStringLiteral("✓")) << "a typed limit wins";
    undo->undo(); // the limit
    undo->undo(); // the removal
    undo->undo(); // the copy
    undo->undo(); // the move
    // Five edits were made and four undone, so the rename still stands while the order is the
    // first one again. As names() reads the file, this also shows that undo writes the project.
    EXPECT_EQ(s.names(), (std::vector<std::string>{"南外墙", "屋面", "楼梯间隔墙"}));
    // Redo repeats the move alone. The copy stays undone, which is why the table has three rows
    // and not four.
    undo->redo();
    EXPECT_EQ(s.names(), (std::vector<std::string>{"屋面", "南外墙", "楼梯间隔墙"}));
    EXPECT_EQ(s.dock().table()->rowCount(), 3);
}

// A move the project file cannot take (a folder stands where it was) says why and changes
// nothing: no row moves and no undo step is added.
TEST(ProjectDockTest, AnEditThatCannotBeWrittenIsShownAndChangesNothing) {
    ProjectSessionUi s;
    s.makeProject();
    // Building the project may leave steps of its own, so the count is compared with this value
    // and not with zero.
    const int steps = s.dock().undoStack()->count();
    ASSERT_TRUE(QFile::remove(s.path("house.zelvin-project")));
    // A folder at the same path makes the write fail without relying on file permissions, while
    // the dock still holds the project in memory.
    ASSERT_TRUE(QDir().mkdir(s.path("house.zelvin-project")));
    s.dock().selectRow(0);
    // Created after the setup, so the single message expected below belongs to the refused move.
    ScopedMessageRecorder messages;
    EXPECT_FALSE(s.dock().moveCurrent(1));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("house.zelvin-project"), std::string::npos)
        << messages.messages()[0];
    EXPECT_EQ(s.cell(0, ProjectDock::kName), QStringLiteral("外墙"));
    EXPECT_EQ(s.dock().session().project().constructions[0].name, "外墙");
    EXPECT_EQ(s.dock().undoStack()->count(), steps);
}

TEST(ProjectDockTest, ThePropertiesDialogsChangeTheProjectAndAConstructionUndoably) {
    ProjectSessionUi s;
    s.makeProject();
    QUndoStack* undo = s.dock().undoStack();
    // A copy, not a reference: it has to keep the state before the edits, for the comparison after
    // the undos at the end.
    const Project made = s.dock().session().project();

    // The project's fields, typed in its dialog.
    ProjectPropertiesDialog fields(made);
    // The fields are found by object name, and findChild returns null for a name that is not
    // there. Renaming a widget in the dialog therefore breaks this test at run time, not at
    // compile time.
    fields.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("某住宅小区"));
    fields.findChild<QSpinBox*>(QStringLiteral("storeys"))->setValue(3);
    fields.findChild<QComboBox*>(QStringLiteral("building"))->setCurrentIndex(2);
    ASSERT_TRUE(s.dock().setProjectFields(fields.fields()));
    Project p;
    ASSERT_TRUE(ProjectFile::Read(s.path("house.zelvin-project").toStdString(), p));
    EXPECT_EQ(p.name, "某住宅小区");
    EXPECT_EQ(p.storeys, 3);
    EXPECT_EQ(p.building, BuildingType::PublicB);
    // The dialog edits only the project's own fields; the constructions it was given must come
    // through unchanged.
    EXPECT_EQ(p.constructions, made.constructions);

    // A city the climate data does not know: a message, nothing changed.
    fields.findChild<QLineEdit*>(QStringLiteral("city"))->setText(QStringLiteral("不存在"));
    {
        ScopedMessageRecorder messages;
        EXPECT_FALSE(s.dock().setProjectFields(fields.fields()));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].find("不存在"), std::string::npos);
    }
    // p was read from the file after the accepted edit, so this shows the refused city left the
    // session at that state.
    EXPECT_EQ(s.dock().session().project(), p);

    // The wall turned to face south alone, air-conditioned, and renamed.
    s.dock().selectRow(0);
    ConstructionPropertiesDialog wall(made.constructions[0]);
    wall.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("南外墙"));
    // Orientations are numbered in the order of the marks 东南西北, from 0 to 3. Clearing 0, 2 and 3
    // leaves 1, which is 南.
    for (int o : {0, 2, 3})
        wall.findChild<QCheckBox*>(QStringLiteral("orientation%1").arg(o))->setChecked(false);
    wall.findChild<QComboBox*>(QStringLiteral("indoor"))->setCurrentIndex(0);
    ASSERT_TRUE(s.dock().setCurrentConstruction(wall.construction()));
    EXPECT_EQ(s.cell(0, ProjectDock::kName), QStringLiteral("南外墙"));
    EXPECT_EQ(s.cell(0, ProjectDock::kOrientations), QStringLiteral("南"));
    // This refers into the session's own project, so it is read only before the next edit; later
    // steps fetch the construction again.
    const ProjectConstruction& changed = s.dock().session().project().constructions[0];
    EXPECT_EQ(changed.indoorCondition, 0);
    EXPECT_EQ(changed.section, made.constructions[0].section);

    // No orientation ticked for a wall, or a name already taken: refused.
    wall.findChild<QCheckBox*>(QStringLiteral("orientation1"))->setChecked(false);
    {
        ScopedMessageRecorder messages;
        EXPECT_FALSE(s.dock().setCurrentConstruction(wall.construction()));
        // Starts from the original wall, which still has its orientations, so the taken name is
        // the only reason for this refusal. With the one before, that makes two messages.
        ConstructionPropertiesDialog roof(made.constructions[0]);
        roof.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("屋面"));
        EXPECT_FALSE(s.dock().setCurrentConstruction(roof.construction()));
        EXPECT_EQ(messages.messages().size(), 2u);
    }
    // A wall turned into a roof faces the sky.
    ConstructionPropertiesDialog asRoof(s.dock().session().project().constructions[0]);
    QComboBox* kind = asRoof.findChild<QComboBox*>(QStringLiteral("kind"));
    kind->setCurrentIndex(kind->findText(QStringLiteral("屋面")));
    // Orientation 4 follows the four compass directions. The result is only read from the dialog
    // and never given to the dock, so it adds no undo step.
    EXPECT_EQ(asRoof.construction().orientations, std::vector<int>{4});

    // Two undos reach the starting project only because the three refused edits left no steps on
    // the stack.
    undo->undo(); // the construction
    undo->undo(); // the project's fields
    EXPECT_EQ(s.dock().session().project(), made);
    ASSERT_TRUE(ProjectFile::Read(s.path("house.zelvin-project").toStdString(), p));
    EXPECT_EQ(p, made);
    undo->redo();
    EXPECT_EQ(s.dock().session().project().name, "某住宅小区");
}

TEST(ProjectDockTest, AConstructionOpensInTheWindowAndItsLayerIsSizedAsOneEdit) {
    ProjectSessionUi s;
    s.makeProject();
    s.dock().selectRow(2);
    ASSERT_TRUE(s.dock().openCurrent());
    EXPECT_EQ(QString::fromStdString(s.doc.pathName()), s.path("aerated-wall.zld"));
    s.frame.layerTable()->selectSlot(2);
    // The caller owns the dialog. It is declared after the session and so destroyed first, while
    // the frame it came from still exists.
    std::unique_ptr<SizeDialog> dialog(s.frame.makeSizeDialog());
    ASSERT_NE(dialog, nullptr);
    dialog->maxBox()->setText(QStringLiteral("250"));
    ASSERT_TRUE(dialog->runSearch());
    // A maximum of 250 gives 25 rows, which is one for every 10 mm.
    ASSERT_EQ(dialog->table()->rowCount(), 25);
    ASSERT_TRUE(dialog->search().thicknessMm);
    const double found = *dialog->search().thicknessMm;
    const int before = s.frame.undoStack()->count();
    // A layer's thickness is the distance between its left and right edges. It is saved as a
    // number because the layer itself is about to change.
    const float width = s.doc.field().layerSet.layers[2].xRight - s.doc.field().layerSet.layers[2].xLeft;
    // Row -1 stands for the thickness the search found, instead of one of the rows in the table,
    // as the next check confirms.
    ASSERT_TRUE(dialog->applyRow(-1));
    // A reference to the live section, so the same expression gives the new thickness after the
    // edit and the old one after the undo.
    const Rect& set = s.doc.field().layerSet;
    // The edges are floats and their difference is rounded, so the double is narrowed and compared
    // with a small tolerance.
    EXPECT_FLOAT_EQ(set.layers[2].xRight - set.layers[2].xLeft, static_cast<float>(found));
    EXPECT_EQ(s.frame.undoStack()->count(), before + 1);
    s.frame.undoStack()->undo();
    EXPECT_FLOAT_EQ(set.layers[2].xRight - set.layers[2].xLeft, width);
}

TEST(ProjectDockTest, TheProjectsSheetIsWrittenByTheProgramBesideTheWindow) {
    ProjectSessionUi s;
    s.makeProject();
    // One construction without a summer run keeps the sheet short.
    s.dock().selectRow(0);
    ASSERT_TRUE(s.dock().removeCurrent());
    // The rows move up after a removal, so row 0 is now the roof. Removing it too leaves just the
    // partition.
    s.dock().selectRow(0);
    ASSERT_TRUE(s.dock().removeCurrent());
    ScopedMessageRecorder messages;
    ASSERT_TRUE(s.dock().exportSheet(s.path("house.pdf")))
        << (messages.messages().empty() ? "" : messages.messages()[0]);
    // Checks that a file with real content was written, not what the sheet says; size() is 0 for a
    // missing file.
    EXPECT_GT(QFileInfo(s.path("house.pdf")).size(), 1000);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("工程计算书已写入"), std::string::npos);
    // The export does not create the missing folder; it returns false and adds a message after the
    // one for success, hence back().
    EXPECT_FALSE(s.dock().exportSheet(s.path("missing-folder/house.pdf")));
    EXPECT_NE(messages.messages().back().find("工程计算书未写出"), std::string::npos);
}

} // namespace
} // namespace zelvin::testing
