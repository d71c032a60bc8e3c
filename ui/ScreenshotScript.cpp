#include "ui/ScreenshotScript.h"

#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/Project.h"
#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "document/commands/ConstructionCommands.h"
#include "document/commands/FourierCommands.h"
#include "document/commands/WinterCommands.h"
#include "document/data/UserMaterials.h"
#include "document/forms/LayerForm.h"
#include "document/forms/ProjectForm.h"
#include "platform/Gbk.h"
#include "ui/BridgeWindow.h"
#include "ui/CMainFrame.h"
#include "ui/CZelvinApp.h"
#include "ui/CZelvinView.h"
#include "ui/LayerTableDock.h"
#include "ui/ProjectDock.h"
#include "ui/ResultsDock.h"
#include "ui/SheetWindowCommands.h"
#include "ui/dialogs/ConstructionPropertiesDialog.h"
#include "ui/dialogs/LayerDialog.h"
#include "ui/dialogs/MaterialDialog.h"
#include "ui/dialogs/ProjectPropertiesDialog.h"
#include "ui/dialogs/SheetBridgesDialog.h"
#include "ui/dialogs/SizeDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace zelvin {

namespace {

// The user's own material the picture of the material dialog shows: the library's XPS row
// kept under the user's name.
constexpr const char* kShownUserMaterial = "我的挤塑板XPS";

void Settle(int milliseconds) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QImage ScreenImage() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

// A dialog made for its picture: shown, laid out, grabbed, closed.
QImage Picture(QWidget& widget) {
    if (auto* dialog = qobject_cast<QDialog*>(&widget))
        dialog->setModal(false); // only looked at: the script's poller leaves it alone
    widget.show();
    Settle(300);
    QImage image = widget.grab().toImage();
    widget.hide();
    return image;
}

// The harmonic dialog's order: the third harmonic shows more than the mean alone.
void SetOrder(QWidget* dialog) {
    if (auto* order = dialog->findChild<QLineEdit*>()) {
        order->setText(QStringLiteral("3"));
        emit order->textEdited(order->text()); // as typed: the form reads what the user edits
    }
}

} // namespace

ScreenshotScript::ScreenshotScript(CZelvinApp& app, QString folder, QString city, QString job)
    : app_(app), folder_(std::move(folder)), city_(std::move(city)), job_(std::move(job)) {
    poller_.setInterval(150);
    connect(&poller_, &QTimer::timeout, this, &ScreenshotScript::poll);
    stages_ = {&ScreenshotScript::mainWindow, &ScreenshotScript::charts,       &ScreenshotScript::dialogs,
               &ScreenshotScript::sheet,      &ScreenshotScript::bridgeWindow, &ScreenshotScript::winter,
               &ScreenshotScript::project};
}

void ScreenshotScript::start() {
    QDir().mkpath(folder_);
    if (job_.isEmpty() || !QFileInfo::exists(job_)) {
        fail(QStringLiteral("no worked project for the pictures"));
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
        return;
    }
    poller_.start(); // answers the dialogs and messages of every stage
    QTimer::singleShot(200, this, &ScreenshotScript::step);
}

void ScreenshotScript::fail(const QString& why) {
    std::fprintf(stderr, "zelvin: %s\n", qPrintable(why));
    failed_ = true;
}

bool ScreenshotScript::save(const QImage& image, const QString& name) {
    const QString path = QDir(folder_).filePath(name);
    if (image.isNull() || !image.save(path)) {
        fail(QStringLiteral("could not save %1").arg(path));
        return false;
    }
    std::fprintf(stderr, "zelvin: saved %s\n", qPrintable(path));
    return true;
}

void ScreenshotScript::step() {
    if (stage_ >= stages_.size()) {
        QCoreApplication::exit(failed_ ? 1 : 0);
        return;
    }
    (this->*stages_[stage_++])();
    QTimer::singleShot(100, this, &ScreenshotScript::step);
}

void ScreenshotScript::withDialog(const char* what, const std::function<void()>& run, Answer answer) {
    answer_ = std::move(answer);
    answered_ = false;
    run();
    answer_ = nullptr;
    if (!answered_)
        fail(QStringLiteral("%1 did not appear").arg(QString::fromUtf8(what)));
    Settle(200);
}

void ScreenshotScript::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    poller_.stop();
    Settle(300);
    if (answer_ && !answered_) {
        answered_ = true;
        answer_(modal);
    } else if (auto* message = qobject_cast<QMessageBox*>(modal)) {
        // A further message of the same command (a plausibility note, a second result).
        std::fprintf(stderr, "zelvin: message: %s\n", qPrintable(message->text()));
        message->accept();
    } else {
        fail(QStringLiteral("an unexpected dialog: %1").arg(modal->windowTitle()));
        modal->close();
    }
    poller_.start();
}

void ScreenshotScript::ChooseCity(QWidget* dialog, const QString& city) {
    for (QAbstractItemView* list : dialog->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = list->model();
        if (!model)
            continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data().toString().contains(city)) {
                list->setCurrentIndex(model->index(r, 0));
                list->scrollTo(model->index(r, 0));
                Settle(300);
                return;
            }
        }
    }
    std::fprintf(stderr, "zelvin: no city %s in %s\n", qPrintable(city), qPrintable(dialog->windowTitle()));
}

void ScreenshotScript::Confirm(QWidget* dialog) {
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        const QString text = button->text();
        if (text.contains(QStringLiteral("确认")) || text.contains(QStringLiteral("确定")) ||
            text == QLatin1String("OK")) {
            button->click();
            return;
        }
    }
    std::fprintf(stderr, "zelvin: no confirm button in %s\n", qPrintable(dialog->windowTitle()));
    dialog->close();
}

// The main window with the sample open and its layer table; the boundary conditions with the
// city chosen; the verdict of the temperature run.
void ScreenshotScript::mainWindow() {
    CMainFrame& frame = app_.frame();
    app_.closeSplash();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        frame.setGeometry(screen->availableGeometry());
    frame.raise();
    frame.activateWindow();
    Settle(600);
    frame.view()->invalidate();
    Settle(300);
    save(frame.grab().toImage(), QStringLiteral("main-window.png"));
    save(frame.layerTable()->grab().toImage(), QStringLiteral("layer-table.png"));

    withDialog(
        "the boundary-conditions dialog", [&] { frame.runCommand(kCommandBoundaryConditions); },
        [this](QWidget* dialog) {
            ChooseCity(dialog, city_);
            save(dialog->grab().toImage(), QStringLiteral("boundary-dialog.png"));
            Confirm(dialog);
        });
    withDialog(
        "the verdict", [&] { frame.runCommand(kCommandTemperature); },
        [this](QWidget* box) {
            save(ScreenImage(), QStringLiteral("verdict-message.png"));
            static_cast<QDialog*>(box)->accept();
        });
}

// Each chart of the day, drawn in the view; the harmonic dialog on the way.
void ScreenshotScript::charts() {
    CMainFrame& frame = app_.frame();
    const struct {
        std::string_view command;
        const char* picture;
    } drawn[] = {
        {kCommandIndoorSide, "indoor-side-chart.png"},
        {kCommandOutdoorSide, "outdoor-side-chart.png"},
        {kCommandEnvelopeAttenuation, "envelope-attenuation-chart.png"},
        {kCommandInnerSurfaceAttenuation, "inner-surface-attenuation-chart.png"},
        {kCommandTwoWayWave, "two-way-chart.png"},
        {kCommandKAndD, "k-and-d.png"},
    };
    for (const auto& chart : drawn) {
        frame.runCommand(chart.command);
        Settle(500);
        save(frame.grab().toImage(), QString::fromLatin1(chart.picture));
    }
    withDialog(
        "the Fourier coefficients", [&] { frame.runCommand(kCommandFourier); },
        [this](QWidget* box) {
            save(ScreenImage(), QStringLiteral("fourier-message.png"));
            static_cast<QDialog*>(box)->accept();
        });
    withDialog(
        "the harmonic dialog", [&] { frame.runCommand(kCommandApproximation); },
        [this](QWidget* dialog) {
            SetOrder(dialog);
            save(dialog->grab().toImage(), QStringLiteral("harmonic-dialog.png"));
            Confirm(dialog);
        });
    Settle(500);
    save(frame.grab().toImage(), QStringLiteral("approximation-chart.png"));
    withDialog(
        "the harmonic dialog", [&] { frame.runCommand(kCommandSingleHarmonic); },
        [](QWidget* dialog) {
            SetOrder(dialog);
            Confirm(dialog);
        });
    Settle(500);
    save(frame.grab().toImage(), QStringLiteral("single-harmonic-chart.png"));
    withDialog(
        "the harmonic check", [&] { frame.runCommand(kCommandHarmonicCheck); },
        [this](QWidget* box) {
            save(ScreenImage(), QStringLiteral("harmonic-check.png"));
            static_cast<QDialog*>(box)->accept();
        });
}

// The material dialog with a material of the user's own library found by the filter and the
// layer dialog of the brick layer.
void ScreenshotScript::dialogs() {
    CMainFrame& frame = app_.frame();
    std::vector<UserMaterial> users;
    const DataFileStatus added =
        AddUserMaterial(app_.state().userLibraryPath, {kShownUserMaterial, 0.030f, 35, 1.38f, 1.10f}, users);
    if (!added.ok())
        fail(QString::fromStdString(added.message));
    withDialog(
        "the material dialog", [&] { frame.runCommand(kCommandCreateLayer); },
        [this](QWidget* modal) {
            auto* dialog = qobject_cast<MaterialDialog*>(modal);
            if (!dialog) {
                fail(QStringLiteral("not the material dialog"));
                modal->close();
                return;
            }
            dialog->filter()->setText(QStringLiteral("XPS"));
            const auto found = dialog->tree()->findItems(QString::fromUtf8(kShownUserMaterial),
                                                         Qt::MatchExactly | Qt::MatchRecursive);
            if (found.isEmpty())
                fail(QStringLiteral("the user material is not in the tree"));
            else
                dialog->tree()->setCurrentItem(found.front());
            Settle(400);
            save(dialog->grab().toImage(), QStringLiteral("material-dialog.png"));
            dialog->reject();
        });

    const Rect& set = app_.document().field().layerSet;
    if (set.layerCount >= 2) {
        LayerForm form;
        form.LoadFrom(set.layers[1], set.layerFlags[1]);
        LayerDialog dialog(form, &frame);
        save(Picture(dialog), QStringLiteral("layer-dialog.png"));
    }
}

// The winter conditions with the city chosen, both winter checks, the condensation chart and
// the results pane with every result.
void ScreenshotScript::winter() {
    CMainFrame& frame = app_.frame();
    // The worked project's wall (every layer with its μ in the library), in 北京, summer first.
    // The session's document is kept aside (never over the shipped sample) so that opening the
    // wall asks nothing.
    if (!scratch_.isValid() || !frame.saveTo(QDir(scratch_.path()).filePath(QStringLiteral("session.zld"))) ||
        !frame.openPath(QFileInfo(job_).dir().filePath(QStringLiteral("wall.zld")))) {
        fail(QStringLiteral("the worked wall did not open"));
        return;
    }
    withDialog(
        "the boundary-conditions dialog", [&] { frame.runCommand(kCommandBoundaryConditions); },
        [](QWidget* dialog) {
            ChooseCity(dialog, QStringLiteral("北京"));
            Confirm(dialog);
        });
    withDialog(
        "the verdict", [&] { frame.runCommand(kCommandTemperature); },
        [](QWidget* box) { static_cast<QDialog*>(box)->accept(); });
    withDialog(
        "the winter dialog", [&] { frame.runCommand(kCommandWinterConditions); },
        [this](QWidget* dialog) {
            ChooseCity(dialog, QStringLiteral("北京")); // a city with a heating period
            save(dialog->grab().toImage(), QStringLiteral("winter-dialog.png"));
            Confirm(dialog);
        });
    withDialog(
        "the winter result", [&] { frame.runCommand(kCommandWinterInsulation); },
        [this](QWidget* box) {
            save(ScreenImage(), QStringLiteral("winter-message.png"));
            static_cast<QDialog*>(box)->accept();
        });
    // The chart is taken while its result is shown: closing the message repaints the view.
    if (QAction* byThickness = frame.action(kCommandCondensationByThickness);
        byThickness && !byThickness->isChecked())
        byThickness->trigger();
    withDialog(
        "the condensation result", [&] { frame.runCommand(kCommandInternalCondensation); },
        [this, &frame](QWidget* box) {
            save(frame.grab().toImage(), QStringLiteral("condensation-chart.png"));
            static_cast<QDialog*>(box)->accept();
        });
    frame.resultsDock()->show();
    Settle(300);
    save(frame.resultsDock()->grab().toImage(), QStringLiteral("results-dock.png"));
}

// 工程信息 filled in, the print preview of the sheet and the sheet as a PDF (the script makes a
// picture of its pages).
void ScreenshotScript::sheet() {
    CMainFrame& frame = app_.frame();
    CZelvinDoc& doc = app_.document();
    ProjectForm fields;
    fields.LoadFrom(doc);
    fields.name = Utf8ToGbk("某住宅楼"); // the form keeps its boxes' text in GBK
    fields.component = Utf8ToGbk("南外墙");
    fields.organisation = Utf8ToGbk("某建筑设计院");
    fields.designer = Utf8ToGbk("张三");
    fields.checker = Utf8ToGbk("李四");
    fields.reviewer = Utf8ToGbk("王五");
    fields.StoreInto(doc);
    QAction* info = frame.action(SheetWindowCommands::kProjectInfo);
    withDialog(
        "the project-information dialog", [&] { info->trigger(); },
        [this](QWidget* dialog) {
            save(dialog->grab().toImage(), QStringLiteral("project-info-dialog.png"));
            static_cast<QDialog*>(dialog)->reject();
        });
    QAction* print = frame.action(SheetWindowCommands::kPrintSheet);
    withDialog(
        "the sheet's print preview", [&] { print->trigger(); },
        [this](QWidget* dialog) {
            if (QScreen* screen = QGuiApplication::primaryScreen())
                dialog->resize(screen->availableGeometry().size() * 4 / 5);
            Settle(1500);
            save(dialog->grab().toImage(), QStringLiteral("sheet-window.png"));
            static_cast<QDialog*>(dialog)->reject();
        });
    SheetBridgesDialog bridges({"slab-edge.zelvin-bridge.json"}, doc.pathName(), doc.state(), &frame);
    save(Picture(bridges), QStringLiteral("sheet-bridges-dialog.png"));
    if (!frame.sheetCommands().exportTo(QDir(folder_).filePath(QStringLiteral("sheet.pdf"))))
        fail(QStringLiteral("the sheet was not exported"));
}

// The thermal-bridge window: the slab-edge template of the sample wall, calculated, and the
// picture it exports.
void ScreenshotScript::bridgeWindow() {
    CMainFrame& frame = app_.frame();
    if (QAction* open = frame.action(CMainFrame::kBridgeWindow))
        open->trigger(); // 计算分析 → 热桥计算
    BridgeWindow* bridge = frame.findChild<BridgeWindow*>();
    if (!bridge) {
        fail(QStringLiteral("the thermal-bridge window did not open"));
        return;
    }
    bridge->resize(1400, 800);
    bridge->makeTemplate(0);
    bridge->calculate();
    bridge->waitForCalculation();
    Settle(800);
    save(bridge->grab().toImage(), QStringLiteral("bridge-window.png"));
    if (!bridge->exportPicture(QDir(folder_).filePath(QStringLiteral("bridge-slab-edge.png"))))
        fail(QStringLiteral("the thermal-bridge picture was not exported"));
    bridge->hide(); // not closed: closing an unsaved model asks whether to save it
}

// The worked project the script lays out with zelvin-cli (a wall,
// a roof and a floor with 50 mm of rock wool in 北京): the 工程 pane before and after each
// construction's insulation is given the thickness the search finds, the search of the wall,
// the two property dialogs, and the pane once more with a slab-edge bridge on the wall, so that
// K_m differs from K.
void ScreenshotScript::project() {
    CMainFrame& frame = app_.frame();
    const QString& path = job_;
    if (app_.document().IsModified() && !frame.save()) // the worked wall of the winter pictures
        fail(QStringLiteral("the worked wall was not saved"));
    ProjectDock& dock = *frame.projectDock();
    if (!dock.openProject(path)) {
        fail(QStringLiteral("the project %1 did not open").arg(path));
        return;
    }
    dock.show();
    dock.refreshChecks();
    Settle(600);
    save(dock.grab().toImage(), QStringLiteral("project-dock-before.png"));

    // Each construction's rock wool (layer 3) sized for every check of the project, saved.
    const int count = static_cast<int>(dock.session().project().constructions.size());
    for (int row = 0; row < count; ++row) {
        dock.selectRow(row);
        if (!dock.openCurrent()) {
            fail(QStringLiteral("construction %1 did not open").arg(row + 1));
            return;
        }
        frame.layerTable()->selectSlot(2);
        std::unique_ptr<SizeDialog> size(frame.makeSizeDialog());
        if (!size) {
            fail(QStringLiteral("the thickness search did not open"));
            return;
        }
        size->maxBox()->setText(QStringLiteral("200"));
        if (!size->runSearch()) {
            fail(QStringLiteral("the thickness search of construction %1 failed").arg(row + 1));
            return;
        }
        if (row == 0)
            save(Picture(*size), QStringLiteral("size-dialog.png"));
        if (!size->applyRow(-1) || !frame.save()) {
            fail(QStringLiteral("construction %1 was not sized").arg(row + 1));
            return;
        }
    }
    dock.refreshChecks();
    dock.selectRow(0);
    Settle(600);
    save(dock.grab().toImage(), QStringLiteral("project-dock-after.png"));

    ProjectPropertiesDialog properties(dock.session().project(), &frame);
    save(Picture(properties), QStringLiteral("project-properties-dialog.png"));

    ProjectConstruction wall = dock.session().project().constructions.front();
    ProjectBridge slab;
    slab.name = "楼板";
    slab.templateKey = "slab";
    slab.lengthPerArea = 0.4;
    wall.bridges.push_back(slab);
    if (!dock.setCurrentConstruction(wall))
        fail(QStringLiteral("the wall's bridge was not added"));
    dock.refreshChecks();
    Settle(600);
    save(dock.grab().toImage(), QStringLiteral("project-dock.png"));
    ConstructionPropertiesDialog construction(dock.session().project().constructions.front(), &frame);
    save(Picture(construction), QStringLiteral("construction-properties-dialog.png"));
}

} // namespace zelvin
