// Every dialog fits a 1366 x 768 screen at 100 % and a 1600 x 1000 screen at 200 % (800 x 500
// logical pixels): what does not fit scrolls inside the dialog, and its buttons stay in view.
#include "ui/BridgeWindow.h"
#include "ui/FileDialogColumns.h"
#include "ui/dialogs/BoundaryDialog.h"
#include "ui/dialogs/ConstructionPropertiesDialog.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/HarmonicDialog.h"
#include "ui/dialogs/LayerDialog.h"
#include "ui/dialogs/MaterialDialog.h"
#include "ui/dialogs/ProjectDialog.h"
#include "ui/dialogs/ProjectPropertiesDialog.h"
#include "ui/dialogs/SizeDialog.h"
#include "ui/dialogs/WinterDialog.h"

#include "document/CZelvinDoc.h"
#include "document/EnvelopeCheck.h"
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
#include "qt/QtMessageHooks.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeView>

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
        {
            // Qt's own page set-up (文件 → 打印设置).
            QPrinter printer;
            QPageSetupDialog dialog(&printer);
            CheckFits(dialog, screen, "page-setup");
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

// Every push button of a shown window lies inside it.
void ExpectButtonsInside(QWidget& window, const Screen& screen, const char* what) {
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&window))
            continue;
        const QRect place(b->mapTo(&window, QPoint(0, 0)), b->size());
        EXPECT_TRUE(window.rect().contains(place))
            << what << " " << screen.name << " " << b->text().toStdString();
    }
}

// The windows that size themselves: the thickness search and the bridge window take the size
// they were made for, or what the screen holds, their buttons inside.
TEST(DialogFit, TheSizeDialogAndTheBridgeWindowHoldToTheScreen) {
    test::DialogTestApp();
    ScopedMessageRecorder messages;
    ProcessState state;
    state.SetDataDirectory(kBin);
    CZelvinDoc doc(state);
    ASSERT_TRUE(doc.OnOpenDocument(kBin + "samples/brick-wall.zld").ok);
    EnvelopeCheck check;
    std::string error;
    ASSERT_TRUE(check.Load(kBin, kBin + "Material.txt", error)) << error;
    for (const Screen& screen : kScreens) {
        {
            ProjectConstruction construction;
            construction.orientations = {0};
            SizeDialog dialog(doc, 1, construction, EnvelopeContext{}, CheckSelection{}, check, QString());
            FitDialogInto(dialog, screen.available);
            ResizeWithin(dialog, QSize(760, 520), screen.available);
            dialog.show();
            QCoreApplication::processEvents();
            EXPECT_LE(dialog.width(), screen.available.width()) << screen.name;
            EXPECT_LE(dialog.height(), screen.available.height()) << screen.name;
            ExpectButtonsInside(dialog, screen, "size");
        }
        {
            BridgeWindow window(doc);
            ResizeWithin(window, QSize(1280, 760), screen.available);
            window.show();
            QCoreApplication::processEvents();
            EXPECT_LE(window.width(), screen.available.width()) << screen.name;
            EXPECT_LE(window.height(), screen.available.height()) << screen.name;
        }
    }
}

// A long result (the winter insulation check's) scrolls inside its box; a short one is the
// box as Qt makes it. The box's own text stays whole either way.
TEST(DialogFit, ALongMessageScrollsInsideABoxThatFits) {
    test::DialogTestApp();
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText +=
            QStringLiteral("第 %1 行：内表面温度 θi = 11.34 °C，露点温度 td = 10.12 °C，内表面不结露。\n")
                .arg(i + 1);
    const struct {
        QString text;
        bool scrolls;
    } cases[] = {{longText, true}, {QStringLiteral("满足规范要求。"), false}};
    for (const Screen& screen : kScreens) {
        for (const auto& c : cases) {
            QMessageBox box(QMessageBox::Information, QStringLiteral("Zelvin"), c.text, QMessageBox::Ok);
            box.setTextFormat(Qt::PlainText);
            EXPECT_EQ(QtMessageHooks::FitMessageBoxInto(box, screen.available), c.scrolls) << screen.name;
            box.show();
            QCoreApplication::processEvents();
            EXPECT_LE(box.height(), screen.available.height()) << screen.name;
            EXPECT_LE(box.width(), screen.available.width()) << screen.name;
            ExpectButtonsInside(box, screen, "message");
            EXPECT_EQ(box.text(), c.text);
            auto* scroll = box.findChild<QScrollArea*>(QStringLiteral("messageScroll"));
            EXPECT_EQ(scroll != nullptr, c.scrolls);
            if (scroll) {
                auto* shown = box.findChild<QLabel*>(QStringLiteral("messageText"));
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(shown->text(), c.text);
                EXPECT_TRUE(shown->isVisible());
            }
            box.hide();
        }
    }
}

// Qt's file dialog: the size, type and date columns are as wide as what they show.
TEST(DialogFit, TheFileDialogsColumnsShowTheirTexts) {
    test::DialogTestApp();
    QFileDialog dialog(nullptr, QStringLiteral("打开"), QString::fromStdString(kBin + "samples"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(600, 418);
    dialog.show();
    FitFileDialogColumns(dialog);
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    const QFontMetrics metrics(tree->font());
    const QLocale locale = QLocale::system();
    // The longest size the model writes, and a date and time.
    EXPECT_GT(tree->header()->sectionSize(1),
              metrics.horizontalAdvance(locale.formattedDataSize(1023LL * 1024 * 1024 + 1000 * 1024)));
    EXPECT_GT(tree->header()->sectionSize(3),
              metrics.horizontalAdvance(
                  locale.toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58)), QLocale::ShortFormat)));
    // The name column keeps most of the room.
    EXPECT_GE(tree->header()->sectionSize(0), tree->viewport()->width() / 3);
}

} // namespace
} // namespace zelvin
