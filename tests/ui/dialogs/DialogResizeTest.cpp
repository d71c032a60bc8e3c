// The dialogs keep their layout when they are made larger: the lists grow, the fields stay.
#include "ui/dialogs/BoundaryDialog.h"
#include "ui/dialogs/LayerDialog.h"
#include "ui/dialogs/MaterialDialog.h"

#include "document/ProcessState.h"
#include "document/data/ClimateDatabase.h"
#include "document/forms/BoundaryForm.h"
#include "document/forms/LayerForm.h"
#include "document/forms/MaterialForm.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/MaterialFiles.h"
#include "platform/Messages.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdlib>
#include <memory>

namespace zelvin {
namespace {

const std::string kBin = ZELVIN_BIN_DIR "/";

// Where a widget is inside its dialog.
QRect Place(QWidget* w) {
    // Mapping to the top-level window puts widgets with different parents into one coordinate
    // system, so their rectangles can be compared directly.
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// The size is set before the window is shown, and the pending events are then processed so that
// the layout has run. Rectangles read with Place before this call go stale, which is why the tests
// keep the old ones and ask again.
void Show(QWidget& dialog, QSize size) {
    dialog.resize(size);
    dialog.show();
    QCoreApplication::processEvents();
}

// With ZELVIN_SCREENSHOT_DIR set, a picture of the dialog at its present size.
void Picture(QWidget& dialog, const char* name) {
    // An unset variable gives null and is tested before the first character is read; an empty
    // value also means no picture. The dialog is not resized here, so the picture has the size
    // Show gave it. The name must bring its own extension.
    const char* dir = std::getenv("ZELVIN_SCREENSHOT_DIR");
    if (dir && *dir)
        dialog.grab().save(QString::fromUtf8(dir) + QStringLiteral("/") + QString::fromUtf8(name));
}

TEST(DialogResize, TheBoundaryDialogGrowsItsCityListAndLeavesNoEmptyColumn) {
    test::DialogTestApp();
    auto climate = std::make_unique<ClimateDatabase>();
    ASSERT_TRUE(LoadClimateDatabase(kBin + "Solar.bin", *climate).ok());
    BoundaryForm form(*climate);
    ScopedMessageRecorder messages;
    BoundaryDialog dialog(form);
    // The minimum size is the baseline: what the dialog gains later is spare room that the layout
    // has to hand out.
    Show(dialog, dialog.minimumSize());
    const QRect list = Place(dialog.cityList());
    const QRect box = Place(test::ControlById<QWidget>(dialog, form.controls.outerCoefficient));
    const QRect hour23 = Place(test::ControlById<QWidget>(dialog, form.controls.outdoorAir[23]));
    QPushButton* ok = test::ControlById<QPushButton>(dialog, 1);
    // The buttons sit under the hourly table, near the bottom of the dialog: the left column
    // has no large empty area below the table.
    EXPECT_GT(Place(ok).top(), hour23.bottom());
    EXPECT_LT(dialog.height() - Place(ok).bottom(), dialog.height() / 8);
    EXPECT_LT(Place(ok).right(), list.left());

    Picture(dialog, "boundary-small.png");
    // Of the 300 by 200 pixels added, the list must gain more than 250 in width and 150 in height.
    // The 50 pixels of slack allow for small shares going elsewhere.
    Show(dialog, dialog.minimumSize() + QSize(300, 200));
    Picture(dialog, "boundary-large.png");
    EXPECT_GT(Place(dialog.cityList()).height(), list.height() + 150) << "the list takes the height";
    EXPECT_GT(Place(dialog.cityList()).width(), list.width() + 250) << "and the width";
    EXPECT_EQ(Place(test::ControlById<QWidget>(dialog, form.controls.outerCoefficient)).topLeft(),
              box.topLeft());
    // The whole rectangle is compared, so the last hour may neither move nor stretch. The outer
    // coefficient box above is held only by its top left corner.
    EXPECT_EQ(Place(test::ControlById<QWidget>(dialog, form.controls.outdoorAir[23])), hour23);
}

TEST(DialogResize, TheMaterialDialogGrowsItsTreeAndKeepsTheRows) {
    test::DialogTestApp();
    ProcessState state;
    auto library = std::make_unique<MaterialLibrary>();
    ASSERT_TRUE(LoadMaterialLibrary(kBin + "Material.txt", *library).ok());
    ScopedMessageRecorder messages;
    MaterialForm form(state, *library);
    MaterialDialog dialog(form);
    Show(dialog, dialog.minimumSize());
    const QRect tree = Place(dialog.tree());
    const QRect lastName = Place(test::ControlById<QWidget>(dialog, form.controls.name[6]));
    Show(dialog, dialog.minimumSize() + QSize(200, 300));
    Picture(dialog, "material-large.png");
    // The dialog is 300 pixels higher, and more than 250 of them must reach the tree.
    EXPECT_GT(Place(dialog.tree()).height(), tree.height() + 250);
    EXPECT_EQ(Place(test::ControlById<QWidget>(dialog, form.controls.name[6])), lastName);
}

TEST(DialogResize, TheLayerDialogDoesNotResize) {
    test::DialogTestApp();
    LayerForm form;
    ScopedMessageRecorder messages;
    LayerDialog dialog(form);
    // Equal minimum and maximum sizes are how Qt expresses a fixed size; the width must also hold
    // what the layout asks for.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_GE(dialog.minimumSize().width(), dialog.sizeHint().width());
}

} // namespace
} // namespace zelvin
