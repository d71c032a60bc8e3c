// Every dialog fits a 1366 x 768 screen at 100 % and a 1600 x 1000 screen at 200 % (800 x 500
// logical pixels): what does not fit scrolls inside the dialog, and its buttons stay in view.
#include "ui/dialogs/BoundaryDialog.h"
#include "ui/dialogs/ConstructionPropertiesDialog.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/HarmonicDialog.h"
#include "ui/dialogs/LayerDialog.h"
#include "ui/dialogs/MaterialDialog.h"
#include "ui/dialogs/ProjectDialog.h"
#include "ui/dialogs/ProjectPropertiesDialog.h"
#include "ui/dialogs/WinterDialog.h"

#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/data/ClimateDatabase.h"
#include "document/forms/BoundaryForm.h"
#include "document/forms/HarmonicForm.h"
#include "document/forms/LayerForm.h"
#include "document/forms/MaterialForm.h"
#include "document/forms/ProjectForm.h"
#include "document/forms/WinterForm.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/MaterialFiles.h"
#include "platform/Messages.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>

#include <cstdlib>
#include <functional>
#include <memory>

namespace zelvin {
namespace {

const std::string kBin = ZELVIN_BIN_DIR "/";

struct Screen {
    const char* name;
    QSize available; // the work area less the window frame, logical pixels
};
const Screen kScreens[] = {
    {"1366x768", QSize(1366 - 16, 768 - 40)},
    {"1600x1000@200", QSize(800 - 16, 500 - 40)},
};

// Fits the dialog, shows it and checks it: no larger than the screen, every push button
// inside it and outside any scroll area, the controls still there.
void CheckFits(QDialog& dialog, const Screen& screen, const char* what) {
    const QSize natural = dialog.minimumSize().expandedTo(dialog.minimumSizeHint());
    const bool scrolls = FitDialogInto(dialog, screen.available);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_LE(dialog.width(), screen.available.width()) << what << " " << screen.name;
    EXPECT_LE(dialog.height(), screen.available.height()) << what << " " << screen.name;
    EXPECT_LE(dialog.minimumWidth(), screen.available.width()) << what;
    EXPECT_LE(dialog.minimumHeight(), screen.available.height()) << what;
    const bool fitted =
        natural.width() <= screen.available.width() && natural.height() <= screen.available.height();
    EXPECT_EQ(scrolls, !fitted) << what << " " << screen.name;
    EXPECT_EQ(dialog.findChild<QScrollArea*>(QStringLiteral("dialogScroll")) != nullptr, scrolls) << what;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&dialog) || b->parentWidget() != &dialog)
            continue;
        const QRect place(b->mapTo(&dialog, QPoint(0, 0)), b->size());
        EXPECT_TRUE(dialog.rect().contains(place))
            << what << " " << screen.name << " " << b->text().toStdString();
    }
    // The default button is never inside the scrolled part.
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        if (b->isDefault()) {
            const QRect place(b->mapTo(&dialog, QPoint(0, 0)), b->size());
            EXPECT_TRUE(dialog.rect().contains(place)) << what << " " << screen.name;
            QWidget* up = b->parentWidget();
            bool scrolled = false;
            for (; up && up != &dialog; up = up->parentWidget())
                scrolled = scrolled || qobject_cast<QScrollArea*>(up) != nullptr;
            EXPECT_FALSE(scrolled) << what << " " << screen.name;
        }
    }
    if (const char* dir = std::getenv("ZELVIN_SCREENSHOT_DIR"); dir && *dir)
        dialog.grab().save(QString::fromUtf8(dir) + QStringLiteral("/fit-%1-%2.png").arg(what, screen.name));
}

TEST(DialogFit, EveryDialogFitsBothScreens) {
    test::DialogTestApp();
    ScopedMessageRecorder messages;
    auto climate = std::make_unique<ClimateDatabase>();
    ASSERT_TRUE(LoadClimateDatabase(kBin + "Solar.bin", *climate).ok());
    ProcessState state;
    auto library = std::make_unique<MaterialLibrary>();
    ASSERT_TRUE(LoadMaterialLibrary(kBin + "Material.txt", *library).ok());
    CZelvinDoc doc(state);
    WinterData winter;
    std::string error;
    ASSERT_TRUE(LoadWinterData(kBin, winter, error)) << error;

    for (const Screen& screen : kScreens) {
        {
            BoundaryForm form(*climate);
            BoundaryDialog dialog(form);
            CheckFits(dialog, screen, "boundary");
        }
        {
            MaterialForm form(state, *library);
            MaterialDialog dialog(form);
            CheckFits(dialog, screen, "material");
        }
        {
            WinterForm form(doc, winter);
            WinterDialog dialog(form);
            CheckFits(dialog, screen, "winter");
        }
        {
            LayerForm form;
            LayerDialog dialog(form);
            CheckFits(dialog, screen, "layer");
        }
        {
            HarmonicForm form;
            HarmonicDialog dialog(form);
            CheckFits(dialog, screen, "harmonic");
        }
        {
            ProjectForm form;
            ProjectDialog dialog(form);
            CheckFits(dialog, screen, "project");
        }
        {
            ProjectPropertiesDialog dialog(Project{});
            CheckFits(dialog, screen, "project-properties");
        }
        {
            ConstructionPropertiesDialog dialog(ProjectConstruction{});
            CheckFits(dialog, screen, "construction-properties");
        }
    }
}

// The natural sizes that motivated this: on the small logical screen the widest dialogs
// scroll; on the laptop screen the material dialog keeps its layout untouched.
TEST(DialogFit, TheWideDialogsScrollOnlyWhereTheyMust) {
    test::DialogTestApp();
    ScopedMessageRecorder messages;
    ProcessState state;
    auto library = std::make_unique<MaterialLibrary>();
    ASSERT_TRUE(LoadMaterialLibrary(kBin + "Material.txt", *library).ok());
    MaterialForm form(state, *library);
    MaterialDialog small(form);
    EXPECT_TRUE(FitDialogInto(small, kScreens[1].available));
    MaterialForm again(state, *library);
    MaterialDialog large(again);
    const QSize before = large.minimumSize();
    EXPECT_FALSE(FitDialogInto(large, QSize(4000, 3000)));
    EXPECT_EQ(large.minimumSize(), before);
}

} // namespace
} // namespace zelvin
